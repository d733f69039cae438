// The layout's glTF scene turned into a few large meshes: one per layer and
// material (and per drawing mode), so that a layout of thousands of items
// draws in a few dozen calls. Each merged mesh remembers which triangles came
// from which item, so that a click can still name the item.
import {
  BufferAttribute,
  BufferGeometry,
  Group,
  LineBasicMaterial,
  LineSegments,
  Mesh,
  MeshBasicMaterial,
} from 'three';

const BasePlaneName = 'Base plane';

// The layers an item lies on: its own, plus any other that shows it too (an
// end marker between items of two layers).
function layersOf(userData) {
  if (Array.isArray(userData.layers)) return userData.layers;
  return [userData.layer ?? 0];
}

// The drawable parts of one glTF node: its mesh, or the meshes of its
// primitives.
function partsOf(node) {
  const parts = [];
  node.traverse((o) => {
    if ((o.isMesh || o.isLineSegments || o.isLine) && o.geometry) parts.push(o);
  });
  return parts;
}

class MergedPart {
  constructor(material, isLines, layers) {
    this.material = material;
    this.isLines = isLines;
    this.layers = layers;
    this.pieces = []; // { item, geometry }
    this.indexCount = 0;
  }

  add(item, geometry) {
    const index = geometry.getIndex();
    const position = geometry.getAttribute('position');
    if (!position) return;
    const count = index ? index.count : position.count;
    if (count === 0) return;
    this.pieces.push({ item, geometry });
    this.indexCount += count;
  }

  // Every referenced vertex is copied once per index: the items' vertices
  // are few per triangle, and a flat copy keeps the build a single pass and
  // gives every triangle its own flat normal, as glTF asks of a model
  // written without normals.
  build() {
    const positions = new Float32Array(this.indexCount * 3);
    const starts = new Uint32Array(this.pieces.length);
    const items = new Array(this.pieces.length);
    let v = 0;
    this.pieces.forEach(({ item, geometry }, n) => {
      starts[n] = v;
      items[n] = item;
      const index = geometry.getIndex();
      const position = geometry.getAttribute('position');
      const count = index ? index.count : position.count;
      for (let i = 0; i < count; ++i, ++v) {
        const k = index ? index.getX(i) : i;
        positions[3 * v] = position.getX(k);
        positions[3 * v + 1] = position.getY(k);
        positions[3 * v + 2] = position.getZ(k);
      }
    });
    const geometry = new BufferGeometry();
    geometry.setAttribute('position', new BufferAttribute(positions, 3));
    if (!this.isLines) geometry.computeVertexNormals();
    geometry.computeBoundingSphere();
    geometry.computeBoundingBox();
    const object = this.isLines
      ? new LineSegments(geometry, this.material)
      : new Mesh(geometry, this.material);
    object.matrixAutoUpdate = false;
    object.userData.layers = this.layers;
    // Vertex v of the merged mesh belongs to items[n] for the last n with
    // starts[n] <= v.
    object.userData.starts = starts;
    object.userData.items = items;
    return object;
  }
}

function lineMaterialOf(material) {
  return new LineBasicMaterial({
    color: material.color,
    transparent: material.transparent,
    opacity: material.opacity,
  });
}

// The base plane keeps its own colour under any light, as in the window.
function basePlaneMaterialOf(material) {
  return new MeshBasicMaterial({
    color: material.color,
    transparent: true,
    opacity: material.opacity,
    side: material.side,
    depthWrite: false,
  });
}

export class LayoutModel {
  // gltf: the result of GLTFLoader.
  constructor(gltf) {
    this.root = new Group();
    this.objects = [];
    this.items = [];
    this.fitCamera = gltf.cameras.find((c) => c.name === 'Fit') || gltf.cameras[0] || null;
    this.info = gltf.scene.userData || {};
    const merged = new Map();
    const ownMaterials = new Map();
    for (const node of gltf.scene.children) {
      if (node.isCamera || node.children.some((c) => c.isCamera)) continue;
      const data = node.userData || {};
      // The loader keeps the node's own name here; node.name is made safe
      // for animation paths (blanks become underscores).
      const title = data.name ?? node.name ?? '';
      const item = { title, number: data.number ?? 0, layer: data.layer ?? 0 };
      this.items.push(item);
      const layers = layersOf(data);
      const isBase = title === BasePlaneName;
      for (const part of partsOf(node)) {
        const isLines = !part.isMesh;
        const key = `${layers.join(',')}|${part.material.uuid}|${isLines}|${isBase}`;
        if (!merged.has(key)) {
          let material = part.material;
          const materialKey = `${material.uuid}|${isLines}|${isBase}`;
          if (isLines || isBase) {
            if (!ownMaterials.has(materialKey))
              ownMaterials.set(materialKey, isBase ? basePlaneMaterialOf(material) : lineMaterialOf(material));
            material = ownMaterials.get(materialKey);
          }
          merged.set(key, new MergedPart(material, isLines, layers));
        }
        merged.get(key).add(item, part.geometry);
      }
    }
    for (const part of merged.values()) {
      const object = part.build();
      if (part.pieces.length && part.pieces[0].item.title === BasePlaneName) {
        object.userData.basePlane = true;
        object.renderOrder = 1;
      }
      this.objects.push(object);
      this.root.add(object);
    }
    this.root.updateMatrixWorld(true);
  }

  // Shows the objects of the visible layers; visible: layer number -> bool.
  showLayers(visible) {
    for (const object of this.objects) {
      if (object.userData.basePlane) continue;
      object.visible = object.userData.layers.some((l) => visible.get(l));
    }
  }

  // The item a ray hit names, or null: hit is one of Raycaster's results on
  // the merged objects.
  static itemOfHit(hit) {
    const { starts, items } = hit.object.userData;
    if (!starts || hit.faceIndex === undefined || hit.faceIndex === null) return null;
    const vertex = hit.faceIndex * 3;
    let low = 0;
    let high = starts.length - 1;
    while (low < high) {
      const middle = (low + high + 1) >> 1;
      if (starts[middle] <= vertex) low = middle;
      else high = middle - 1;
    }
    return items[low] || null;
  }

  // The objects a click may hit: the visible surfaces, without the base plane.
  pickable() {
    return this.objects.filter((o) => o.visible && o.isMesh && !o.userData.basePlane);
  }
}
