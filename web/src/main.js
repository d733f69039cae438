// The viewer of a layout page: reads the glTF model carried in the page,
// shows it, and lets the reader orbit, pan and zoom, switch to the standard
// views, show and hide layers and name the item clicked. Nothing is fetched:
// the model is in the page itself.
import {
  AmbientLight,
  DirectionalLight,
  PerspectiveCamera,
  Raycaster,
  Scene,
  Vector2,
  WebGLRenderer,
  Color,
  LinearSRGBColorSpace,
} from 'three';
import { GLTFLoader } from 'three/examples/jsm/loaders/GLTFLoader.js';
import { OrbitControls } from 'three/examples/jsm/controls/OrbitControls.js';

import { LayoutModel, PrimitivesAsData } from './layout_model.js';
import { addLayerList, addStyle, addViewButtons, ItemPanel, showError } from './page_controls.js';
import { ScaleBar } from './scale_bar.js';
import { placeCamera, setClipping, standardView, VerticalFieldOfView } from './standard_views.js';

function decodeBase64(text) {
  const clean = text.replace(/\s+/g, '');
  if (typeof Uint8Array.fromBase64 === 'function') return Uint8Array.fromBase64(clean);
  const binary = atob(clean);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

function readModel() {
  const element = document.getElementById('layout-model');
  if (!element) throw new Error('This page holds no layout.');
  const bytes = decodeBase64(element.textContent);
  element.textContent = '';
  return bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
}

function parseModel(buffer) {
  const loader = new GLTFLoader();
  loader.register((parser) => new PrimitivesAsData(parser));
  return new Promise((resolve, reject) => loader.parse(buffer, '', resolve, reject));
}

class LayoutPage {
  constructor(gltf) {
    this.model = new LayoutModel(gltf);
    const info = this.model.info;
    this.bounds = info.bounds || [0, 0, 0, 0, 0, 0];
    this.layers = info.layers || [];

    this.renderer = new WebGLRenderer({ antialias: true });
    this.renderer.setPixelRatio(window.devicePixelRatio || 1);
    // Colours go to the screen as the desktop window shows them, unconverted.
    this.renderer.outputColorSpace = LinearSRGBColorSpace;
    this.renderer.setClearColor(new Color(0xffffff), 1);
    this.canvas = this.renderer.domElement;
    this.canvas.className = 'view';
    document.body.append(this.canvas);

    this.scene = new Scene();
    this.camera = new PerspectiveCamera(VerticalFieldOfView, 1, 0.01, 1000);
    this.scene.add(this.camera);
    this.scene.add(new AmbientLight(0xffffff, 1.2));
    const light = new DirectionalLight(0xffffff, 2.2);
    light.position.set(0.3, 0.6, 1);
    this.camera.add(light);
    this.scene.add(this.model.root);

    this.controls = new OrbitControls(this.camera, this.canvas);
    this.controls.screenSpacePanning = true;
    this.controls.addEventListener('change', () => this.render());

    this.addPanels();
    this.watchClicks();
    window.addEventListener('resize', () => this.resize());
    this.resize(false);
    this.showFit();
  }

  addPanels() {
    addViewButtons([
      ['Fit', () => this.showFit()],
      ['Top', () => this.show('top')],
      ['Oblique', () => this.show('oblique')],
      ['Front', () => this.show('front')],
      ['Side', () => this.show('side')],
    ]);
    const shown = addLayerList(this.layers, (visible) => {
      this.model.showLayers(visible);
      this.render();
    });
    this.model.showLayers(shown);
    this.itemPanel = new ItemPanel(new Map(this.layers.map((l) => [l.number, l.name])));
    this.scaleBar = new ScaleBar(document.body);
    this.scaleBar.element.classList.add('panel');
  }

  // A click (a press and release without a drag) names the item under it.
  watchClicks() {
    let down = null;
    this.canvas.addEventListener('pointerdown', (e) => {
      down = { x: e.clientX, y: e.clientY, id: e.pointerId };
    });
    this.canvas.addEventListener('pointerup', (e) => {
      if (!down || down.id !== e.pointerId) return;
      const moved = Math.hypot(e.clientX - down.x, e.clientY - down.y);
      down = null;
      if (moved <= 5) this.pick(e.clientX, e.clientY);
    });
  }

  pick(x, y) {
    const rect = this.canvas.getBoundingClientRect();
    const point = new Vector2(((x - rect.left) / rect.width) * 2 - 1, -((y - rect.top) / rect.height) * 2 + 1);
    const ray = new Raycaster();
    ray.setFromCamera(point, this.camera);
    // Lines are hit within about four pixels at the distance looked at.
    const distance = this.camera.position.distanceTo(this.controls.target);
    const perPixel = (2 * distance * Math.tan(((this.camera.fov / 2) * Math.PI) / 180)) / rect.height;
    ray.params.Line.threshold = 4 * perPixel;
    const hits = ray.intersectObjects(this.model.pickable(), false);
    const hit = hits.find((h) => LayoutModel.itemOfHit(h));
    this.itemPanel.show(hit ? LayoutModel.itemOfHit(hit) : null);
  }

  aspect() {
    return this.canvas.clientWidth / Math.max(1, this.canvas.clientHeight);
  }

  resize(draw = true) {
    const width = window.innerWidth;
    const height = window.innerHeight;
    this.renderer.setSize(width, height, false);
    this.camera.aspect = width / Math.max(1, height);
    this.camera.updateProjectionMatrix();
    if (draw) this.render();
  }

  show(view) {
    placeCamera(this.camera, this.controls, standardView(view, this.bounds, this.aspect()));
    this.render();
  }

  // The model's own camera "Fit", orbiting about the middle of the layout.
  showFit() {
    const fit = this.model.fitCamera;
    if (!fit) {
      this.show('top');
      return;
    }
    fit.updateMatrixWorld(true);
    const [x0, y0, z0, x1, y1, z1] = this.bounds;
    const eye = fit.getWorldPosition(this.camera.position.clone());
    const direction = fit.getWorldDirection(eye.clone());
    const middle = { x: (x0 + x1) / 2, y: (y0 + y1) / 2, z: (z0 + z1) / 2 };
    const inches = [eye.x / 0.0254, -eye.z / 0.0254, eye.y / 0.0254];
    const distance = Math.hypot(inches[0] - middle.x, inches[1] - middle.y, inches[2] - middle.z);
    const target = eye.clone().addScaledVector(direction, Math.max(distance * 0.0254, 0.01));
    this.camera.position.copy(eye);
    this.camera.up.set(0, 1, 0);
    this.controls.target.copy(target);
    this.camera.lookAt(target);
    setClipping(this.camera, eye.distanceTo(target));
    this.camera.updateProjectionMatrix();
    this.controls.update();
    this.render();
  }

  render() {
    const distance = this.camera.position.distanceTo(this.controls.target);
    setClipping(this.camera, distance);
    this.camera.updateProjectionMatrix();
    this.renderer.render(this.scene, this.camera);
    this.scaleBar.update(this.camera, distance, Math.max(1, this.canvas.clientHeight));
  }
}

async function start() {
  addStyle();
  try {
    // Marks of the start's steps, for measuring it in a browser's tools.
    performance.mark('layout-start');
    const buffer = readModel();
    performance.mark('layout-decoded');
    const gltf = await parseModel(buffer);
    performance.mark('layout-parsed');
    window.layoutPage = new LayoutPage(gltf);
    performance.mark('layout-drawn');
    // The first picture is drawn; tests and scripts wait for this mark.
    requestAnimationFrame(() => {
      document.documentElement.dataset.state = 'shown';
    });
  } catch (error) {
    showError(`The layout cannot be shown: ${error && error.message ? error.message : error}`);
    document.documentElement.dataset.state = 'failed';
  }
}

start();
