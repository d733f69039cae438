// The standard views of the desktop window, worked out on the layout's
// bounds in its own axes (inches; x east, y north, z up) and handed to the
// page's camera in the model's axes (metres; x east, y up, z south).
import { Vector3 } from 'three';

export const MetresPerInch = 0.0254;
export const VerticalFieldOfView = 35;
const ObliqueDownDegrees = 35;
const Margin = 1.05;

// A layout point (inches) as a model point (metres).
export function modelPoint(x, y, z) {
  return new Vector3(x * MetresPerInch, z * MetresPerInch, -y * MetresPerInch);
}

function modelDirection(x, y, z) {
  return new Vector3(x, z, -y);
}

const radians = (degrees) => (degrees * Math.PI) / 180;

// The eye's axes of a view in layout axes: right, up and forward (the
// direction the eye looks in).
function axesOf(view) {
  const level = (heading) => {
    // heading: the compass direction looked in, degrees clockwise from north
    const forward = [Math.sin(radians(heading)), Math.cos(radians(heading)), 0];
    const right = [forward[1], -forward[0], 0];
    return { right, up: [0, 0, 1], forward };
  };
  switch (view) {
    case 'front':
      return level(0);
    case 'side':
      return level(270);
    case 'oblique': {
      const flat = level(315);
      const c = Math.cos(radians(ObliqueDownDegrees));
      const s = Math.sin(radians(ObliqueDownDegrees));
      return {
        right: flat.right,
        up: flat.forward.map((f, i) => f * s + flat.up[i] * c),
        forward: flat.forward.map((f, i) => f * c - flat.up[i] * s),
      };
    }
    default:
      return { right: [1, 0, 0], up: [0, 1, 0], forward: [0, 0, -1] };
  }
}

const dot = (a, b) => a[0] * b[0] + a[1] * b[1] + a[2] * b[2];

// The eye, the point looked at and the screen's up for a view of the bounds
// [min x, min y, min z, max x, max y, max z] in a window of the aspect, all
// in layout axes. Top is the window's fit: straight down from 0.82 of twice
// the larger extent (width over aspect, or depth) plus the top's height. The
// others frame every corner of the bounds, centred on their middle.
export function standardView(view, bounds, aspect) {
  const [x0, y0, z0, x1, y1, z1] = bounds;
  const middle = [(x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2];
  if (view === 'top') {
    const distance = 2 * Math.max((x1 - x0) / aspect, y1 - y0) + z1;
    const height = distance > 0.0001 ? 0.82 * distance : 10;
    return {
      eye: [middle[0], middle[1], height],
      target: [middle[0], middle[1], Math.min(middle[2], height - 0.01)],
      up: [0, 1, 0],
    };
  }
  const axes = axesOf(view);
  const tanY = Math.tan(radians(VerticalFieldOfView / 2));
  const tanX = tanY * (aspect > 0 ? aspect : 1);
  let distance = 0;
  for (let corner = 0; corner < 8; ++corner) {
    const p = [corner & 1 ? x1 : x0, corner & 2 ? y1 : y0, corner & 4 ? z1 : z0];
    const d = p.map((v, i) => v - middle[i]);
    const x = dot(d, axes.right);
    const y = dot(d, axes.up);
    const z = -dot(d, axes.forward);
    distance = Math.max(distance, z + Math.abs(x) / tanX, z + Math.abs(y) / tanY);
  }
  const away = distance > 0.0001 ? Margin * distance : 10;
  return {
    eye: middle.map((m, i) => m - axes.forward[i] * away),
    target: middle,
    up: axes.up,
  };
}

// Places the camera and the orbit's centre for a view given in layout axes.
export function placeCamera(camera, controls, placed) {
  const eye = modelPoint(...placed.eye);
  const target = modelPoint(...placed.target);
  const up = modelDirection(...placed.up);
  // The orbit keeps the model's y up; a view straight down is tipped by a
  // hair towards the screen's up, so that north stays at the top.
  const forward = target.clone().sub(eye);
  if (Math.abs(forward.clone().normalize().y) > 0.999999) {
    eye.addScaledVector(up.clone().normalize(), -forward.length() * 1e-5);
  }
  camera.up.set(0, 1, 0);
  camera.position.copy(eye);
  controls.target.copy(target);
  camera.lookAt(target);
  setClipping(camera, eye.distanceTo(target));
  camera.updateProjectionMatrix();
  controls.update();
}

// Near and far planes that keep the depth precise at the distance looked at.
export function setClipping(camera, distance) {
  camera.near = Math.max(distance / 2000, 0.0005);
  camera.far = Math.max(distance * 50, 10);
}
