// A layout of many items written for the page tests: rows of 10-inch
// straights joined end to end, 20 inches apart, the rows on two layers.
import { writeFileSync } from 'node:fs';

export function writeGeneratedLayout(path, rows, perRow) {
  const lines = ['TITLE1 "Generated rows"', 'LAYERS 0 1 0 0 8421504 0 0 0 0 "Even rows"',
    'LAYERS 1 1 0 0 16711680 0 0 0 0 "Odd rows"'];
  for (let r = 0; r < rows; ++r)
    for (let i = 0; i < perRow; ++i) {
      const n = r * perRow + i + 1;
      const x = i * 10;
      const y = r * 20;
      lines.push(`STRAIGHT ${n} ${r % 2} 0 0 0 HO 1`);
      lines.push(i === 0 ? `E ${x} ${y} 270` : `T ${n - 1} ${x} ${y} 270`);
      lines.push(i === perRow - 1 ? `E ${x + 10} ${y} 90` : `T ${n + 1} ${x + 10} ${y} 90`);
      lines.push('END');
    }
  writeFileSync(path, `${lines.join('\n')}\n`);
  return path;
}
