// The layout's glTF scene turned into a few large meshes: one per layer and
// material (and per drawing mode), so that a layout of thousands of items
// draws in a few dozen calls. Each merged mesh remembers which triangles came
// from which item, so that a click can still name the item.
//
// The glTF loader reads the file, its accessors, materials and camera; a
// plugin keeps each node's primitives as plain data instead of building a
// mesh object per item, which would cost more than the merged meshes.
import {
  BufferAttribute,
  BufferGeometry,
  Group,
  LineBasicMaterial,
  LineSegments,
  Mesh,
  MeshBasicMaterial,
  MeshLambertMaterial,
  Object3D,
} from 'three';

const BasePlaneName = 'Base plane';
const LinesMode = 1;

// A loader plugin: every node's mesh becomes an empty object whose userData
// holds its primitives { position, index, material, isLines }.
export class PrimitivesAsData {
  constructor(parser) {
    this.name = 'RAVLO_primitives_as_data';
    this.parser = parser;
  }

  createNodeMesh(nodeIndex) {
    const parser = this.parser;
    const nodeDef = parser.json.nodes[nodeIndex];
    if (nodeDef.mesh === undefined) return null;
    const meshDef = parser.json.meshes[nodeDef.mesh];
    return Promise.all(
      meshDef.primitives.map((p) =>
        Promise.all([
          parser.getDependency('accessor', p.attributes.POSITION),
          p.indices === undefined ? null : parser.getDependency('accessor', p.indices),
          p.material === undefined ? null : parser.getDependency('material', p.material),
        ]).then(([position, index, material]) => ({
          position,
          index,
          material,
          isLines: p.mode === LinesMode,
        })),
      ),
    ).then((primitives) => {
      const holder = new Object3D();
      holder.userData.primitives = primitives;
      return holder;
    });
  }
}

// The layers an item lies on: its own, plus any other that shows it too (an
// end marker between items of two layers).
function layersOf(userData) {
  if (Array.isArray(userData.layers)) return userData.layers;
  return [userData.layer ?? 0];
}

function primitivesOf(node) {
  const primitives = [];
  node.traverse((o) => {
    if (o.userData.primitives) primitives.push(...o.userData.primitives);
  });
  return primitives;
}

class MergedPart {
  constructor(material, isLines, layers) {
    this.material = material;
    this.isLines = isLines;
    this.layers = layers;
    this.pieces = []; // { item, position, index }
    this.vertexCount = 0;
  }

  add(item, { position, index }) {
    if (!position) return;
    const count = index ? index.count : position.count;
    if (count === 0) return;
    this.pieces.push({ item, position, index });
    this.vertexCount += count;
  }

  // Every referenced vertex is copied once per index: a flat copy keeps the
  // build a single pass and gives every triangle its own flat normal, as
  // glTF asks of a model written without normals.
  build() {
    const positions = new Float32Array(this.vertexCount * 3);
    const starts = new Uint32Array(this.pieces.length);
    const items = new Array(this.pieces.length);
    let v = 0;
    this.pieces.forEach(({ item, position, index }, n) => {
      starts[n] = v;
      items[n] = item;
      const source = position.array;
      const stride = position.isInterleavedBufferAttribute ? position.data.stride : 3;
      const offset = position.isInterleavedBufferAttribute ? position.offset : 0;
      const indices = index ? index.array : null;
      const count = indices ? index.count : position.count;
      for (let i = 0; i < count; ++i, ++v) {
        const k = (indices ? indices[i] : i) * stride + offset;
        positions[3 * v] = source[k];
        positions[3 * v + 1] = source[k + 1];
        positions[3 * v + 2] = source[k + 2];
      }
    });
    const geometry = new BufferGeometry();
    geometry.setAttribute('position', new BufferAttribute(positions, 3));
    if (!this.isLines) geometry.computeVertexNormals();
    geometry.computeBoundingSphere();
    geometry.computeBoundingBox();
    const object = this.isLines ? new LineSegments(geometry, this.material) : new Mesh(geometry, this.material);
    object.matrixAutoUpdate = false;
    object.userData.layers = this.layers;
    // Vertex v of the merged mesh belongs to items[n] for the last n with
    // starts[n] <= v.
    object.userData.starts = starts;
    object.userData.items = items;
    return object;
  }
}

// The file's materials drawn with a simple diffuse light, cheap on software
// renderers; lines unlit; the base plane unlit in its own colour, as in the
// window.
function materialFor(material, kind) {
  const common = { color: material.color, transparent: material.transparent, opacity: material.opacity };
  if (kind === 'lines') return new LineBasicMaterial(common);
  if (kind === 'base') return new MeshBasicMaterial({ ...common, transparent: true, side: material.side, depthWrite: false });
  return new MeshLambertMaterial({ ...common, emissive: material.emissive, side: material.side });
}

export class LayoutModel {
  // gltf: the result of GLTFLoader with the PrimitivesAsData plugin.
  constructor(gltf) {
    this.root = new Group();
    this.objects = [];
    this.items = [];
    this.fitCamera = gltf.cameras.find((c) => c.name === 'Fit') || gltf.cameras[0] || null;
    this.info = gltf.scene.userData || {};
    const merged = new Map();
    const materials = new Map();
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
      for (const primitive of primitivesOf(node)) {
        if (!primitive.material) continue;
        const kind = isBase ? 'base' : primitive.isLines ? 'lines' : 'surface';
        const materialKey = `${primitive.material.uuid}|${kind}`;
        if (!materials.has(materialKey)) materials.set(materialKey, materialFor(primitive.material, kind));
        const key = `${layers.join(',')}|${materialKey}`;
        if (!merged.has(key)) {
          const part = new MergedPart(materials.get(materialKey), primitive.isLines, layers);
          part.isBase = isBase;
          merged.set(key, part);
        }
        merged.get(key).add(item, primitive);
      }
    }
    for (const part of merged.values()) {
      const object = part.build();
      if (part.isBase) {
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
    // A triangle's first vertex, or a line segment's.
    const vertex = Number.isInteger(hit.faceIndex) ? hit.faceIndex * 3 : hit.index;
    if (!starts || !Number.isInteger(vertex)) return null;
    let low = 0;
    let high = starts.length - 1;
    while (low < high) {
      const middle = (low + high + 1) >> 1;
      if (starts[middle] <= vertex) low = middle;
      else high = middle - 1;
    }
    return items[low] || null;
  }

  // The objects a click may hit: the visible surfaces and lines, without the
  // base plane.
  pickable() {
    return this.objects.filter((o) => o.visible && !o.userData.basePlane);
  }
}
