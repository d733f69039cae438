// The page's panels: the view buttons, the layers list, the picked item's
// title and the message shown when the model cannot be read.
const Style = `
html, body { margin: 0; height: 100%; overflow: hidden; background: #fff;
  font: 14px/1.3 system-ui, "Liberation Sans", Arial, sans-serif; color: #222; }
canvas.view { position: fixed; inset: 0; width: 100%; height: 100%; display: block; touch-action: none; }
.panel { position: fixed; background: rgba(255,255,255,0.88); border: 1px solid #bbb;
  border-radius: 6px; padding: 6px 8px; box-shadow: 0 1px 4px rgba(0,0,0,0.15); }
.views { top: 8px; left: 8px; display: flex; flex-wrap: wrap; gap: 4px; max-width: calc(100% - 40px); }
.views button { font: inherit; padding: 6px 10px; min-width: 44px; min-height: 32px; border: 1px solid #999;
  border-radius: 4px; background: #f4f4f4; cursor: pointer; }
.views button:active { background: #ddd; }
.layers { top: 8px; right: 8px; max-height: calc(100% - 90px); overflow: auto; max-width: 45%; }
.layers h2 { font-size: 14px; margin: 0 0 4px; }
.layers label { display: block; padding: 3px 0; white-space: nowrap; }
.layers label.unused { color: #999; }
.item { bottom: 8px; right: 8px; max-width: 60%; }
.item[hidden] { display: none; }
.item .title { font-weight: 600; }
.scale { bottom: 8px; left: 8px; }
.scale .bar { height: 6px; border: 2px solid #222; border-top: none; margin-bottom: 2px; }
.error { top: 50%; left: 50%; transform: translate(-50%, -50%); color: #a00; }
@media (max-width: 600px) { .layers { top: auto; bottom: 60px; max-height: 35%; } }
`;

export function addStyle() {
  const style = document.createElement('style');
  style.textContent = Style;
  document.head.append(style);
}

function panel(className, tag = 'div') {
  const element = document.createElement(tag);
  element.className = `panel ${className}`;
  document.body.append(element);
  return element;
}

// Buttons in a row; views: [label, action] pairs.
export function addViewButtons(views) {
  const bar = panel('views', 'nav');
  for (const [label, action] of views) {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = label;
    button.addEventListener('click', action);
    bar.append(button);
  }
  return bar;
}

// One check box per layer: layers are { number, name, visible, used }; a
// layer without items is listed but cannot be changed, as in the desktop's
// layers dialog. onChange gets the map layer number -> shown.
export function addLayerList(layers, onChange) {
  const list = panel('layers', 'section');
  const heading = document.createElement('h2');
  heading.textContent = 'Layers';
  list.append(heading);
  const shown = new Map(layers.map((l) => [l.number, !!l.visible]));
  for (const layer of layers) {
    const label = document.createElement('label');
    const box = document.createElement('input');
    box.type = 'checkbox';
    box.checked = !!layer.visible;
    box.disabled = !layer.used;
    box.dataset.layer = String(layer.number);
    box.addEventListener('change', () => {
      shown.set(layer.number, box.checked);
      onChange(shown);
    });
    if (!layer.used) label.className = 'unused';
    label.append(box, ` ${layer.name}`);
    list.append(label);
  }
  return shown;
}

export class ItemPanel {
  constructor(layerNames) {
    this.layerNames = layerNames;
    this.element = panel('item', 'output');
    this.element.hidden = true;
    this.title = document.createElement('div');
    this.title.className = 'title';
    this.layer = document.createElement('div');
    this.layer.className = 'layer';
    this.element.append(this.title, this.layer);
  }

  show(item) {
    if (!item) {
      this.element.hidden = true;
      return;
    }
    this.title.textContent = item.title;
    const name = this.layerNames.get(item.layer);
    this.layer.textContent = `Layer ${name ?? item.layer}`;
    this.element.hidden = false;
  }
}

export function showError(text) {
  const box = panel('error');
  box.textContent = text;
}
