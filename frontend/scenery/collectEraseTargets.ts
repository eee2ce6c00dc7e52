import { Graphics, type Container } from 'pixi.js';
import { isPicture } from './hitsPoint';
import type { SceneTarget } from './SceneTarget';
import type { SceneView } from './SceneView';

/** Every drawn leaf of the scene that has no identifier of its own, by its path. */
export function collectEraseTargets(view: SceneView): SceneTarget[] {
  const named = new Map<Container, SceneTarget>();
  for (const target of view.targets()) if (!named.has(target.node)) named.set(target.node, target);
  const found: SceneTarget[] = [];
  const walk = (node: Container, path: string) => {
    node.children.forEach((child, i) => {
      if (child === view.background || view.geometry.isRuntime(child)) return;
      const childPath = `${path}/${i}`;
      const target = named.get(child);
      if (target) found.push(target);
      else if (child instanceof Graphics || isPicture(child) || view.geometry.isLeaf(child)) found.push({ id: childPath, node: child });
      else walk(child, childPath);
    });
  };
  walk(view.backdrop, '@erase/back');
  walk(view.scenery, '@erase/world');
  walk(view.foreground, '@erase/front');
  return found;
}
