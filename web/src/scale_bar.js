// A bar of a round length in inches, the layout file's unit, drawn at the
// scale of the point the camera orbits about.
import { MetresPerInch } from './standard_views.js';

// The round length (1, 2 or 5 times a power of ten) nearest below `length`.
export function roundLength(length) {
  if (!(length > 0) || !Number.isFinite(length)) return 1;
  const power = 10 ** Math.floor(Math.log10(length));
  for (const step of [5, 2, 1]) if (step * power <= length) return step * power;
  return power;
}

export class ScaleBar {
  constructor(parent) {
    this.element = document.createElement('div');
    this.element.className = 'scale';
    this.bar = document.createElement('div');
    this.bar.className = 'bar';
    this.label = document.createElement('span');
    this.element.append(this.bar, this.label);
    parent.append(this.element);
  }

  // camera: a perspective camera; distance: to the orbit's centre, metres;
  // height: the picture's height in CSS pixels.
  update(camera, distance, height) {
    const metresPerPixel = (2 * distance * Math.tan(((camera.fov / 2) * Math.PI) / 180)) / height;
    const inchesPerPixel = metresPerPixel / MetresPerInch;
    const inches = roundLength(120 * inchesPerPixel);
    const pixels = inches / inchesPerPixel;
    this.bar.style.width = `${Math.round(pixels)}px`;
    const text = inches >= 1 ? String(inches) : inches.toPrecision(1);
    this.label.textContent = `${text} in`;
  }
}
