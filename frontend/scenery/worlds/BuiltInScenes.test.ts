// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';
import { readScene } from '../../model/readScene';
import { sceneCost, sceneDrawBudget } from '../sceneDrawBudget';
import type { Scene, SceneItem } from '../../model/Scene';
import { worldIds, type WorldId } from '../../model/worldIds';
import { collectEraseTargets } from '../collectEraseTargets';
import { SceneView } from '../SceneView';
import { skyPresets } from '../skyPresets';
import { BuiltInScenes, worldGenerators } from './BuiltInScenes';

const range = (prefix: string, from: number, to: number) => Array.from({ length: to - from + 1 }, (_, i) => `${prefix}${from + i}`);
const times = (name: string, n: number) => Array.from({ length: n }, () => name);

interface Expected {
  readonly seed: number;
  /** item and front counts; undefined where the world's layout sets the count */
  readonly items?: number;
  readonly front: number;
  /** behaviour names of items then front */
  readonly behaviours: readonly string[];
  /** item ids and the ids behaviours give their parts */
  readonly ids: readonly string[];
}

const expected: Readonly<Record<WorldId, Expected>> = {
  blank: { seed: 1729, items: 26, front: 0, behaviours: [], ids: [] },
  island: { seed: 2026, items: 107, front: 0, behaviours: [], ids: [...range('islet-', 0, 2), ...range('cloud-', 3, 13), 'island'] },
  night: { seed: 1999, items: 254, front: 0, behaviours: ['shooting-star'], ids: ['moon', ...range('cloud-', 0, 5)] },
  valley: {
    seed: 1618,
    front: 32,
    behaviours: ['rising-motes', 'bird-flock'],
    ids: ['sun', 'far-ridges', 'behind-ridges', 'cloud-2', 'cloud-3', 'cloud-4', 'cloud-6', 'cloud-7', 'valley-hills', 'valley-lake', 'near-hills', 'meadow'],
  },
  meadow: {
    seed: 1066,
    front: 71,
    behaviours: ['windmill', 'wind-grass', 'wildflowers', 'pollen-drift', 'bee', 'bee'],
    ids: ['sun', ...range('cloud-', 0, 3), 'far-hills', 'windmill', 'mid-hills', 'meadow'],
  },
  mountains: {
    seed: 3776,
    front: 28,
    behaviours: ['alpenglow', 'banner-cloud', 'eagle', ...times('cloud-layer', 3), 'stroke-lights', ...times('alpine-flowers', 9)],
    ids: ['far-ranges', 'peak', 'banner-cloud', 'cloud-sea-far', 'cloud-sea-near', 'cloud-sea', 'ledge'],
  },
  tundra: {
    seed: 1066,
    front: 1,
    behaviours: ['passing-haze', 'snowfall', 'snowfall', 'frost', 'snowfall'],
    ids: ['sun', 'ice-ridges', 'mist-2', 'mist-3', 'mist-6', 'plain', 'ice'],
  },
  desert: {
    seed: 2718,
    front: 18,
    behaviours: ['soaring-bird', ...times('sand-veils', 3), 'sand-bloom', 'stroke-lights'],
    ids: ['sun', 'mesas', 'far-dunes', 'arch', 'middle-dunes', 'dunes'],
  },
  reef: {
    seed: 4207,
    front: 5,
    behaviours: ['caustic-net', 'light-shafts', ...times('table-anemone', 3), 'living-coral', 'marine-snow', ...times('bubble-vent', 3)],
    ids: ['seabed', 'far-reef', 'reef-mounds', 'great-coral'],
  },
  cavern: {
    seed: 3141,
    front: 3,
    behaviours: ['light-shaft', 'stroke-echoes', ...times('light-drop', 3)],
    ids: ['far-hall', 'floor', 'terraces', ...range('formation-', 0, 4), 'ceiling', 'oculus', 'shaft'],
  },
  dusk: {
    seed: 1851,
    front: 1,
    behaviours: ['lighthouse-beam', 'water-glints', 'boats', ...times('soaring-bird', 3)],
    ids: [...range('cloud-', 0, 11), 'sea', 'headland', 'mole', 'lighthouse', 'quay', ...range('boat-', 0, 7)],
  },
  dawn: {
    seed: 1492,
    front: 1,
    behaviours: ['fruit-trees'],
    ids: ['sun', 'ridges', 'meadow', 'far-trees', ...range('tree-', 0, 11), 'tree-13', 'old-tree'],
  },
  dreamscape: {
    seed: 2718,
    front: 2,
    behaviours: [...times('aurora-ribbon', 3), 'door-light', 'floor-reflections', 'wisps'],
    ids: [...range('aurora-', 0, 2), 'ring', 'mirror'],
  },
  planet: {
    seed: 2027,
    front: 0,
    behaviours: [...times('village-lamp', 9), 'planet-ground', 'planet-life'],
    ids: ['sun', 'moon', ...range('cloud-', 0, 6), 'tiny-planet'],
  },
};

const behaviourNames = (items: readonly SceneItem[]) => items.flatMap((item) => (item.t === 'behaviour' ? [item.name] : []));

function laidOut(scene: Scene): SceneView {
  const view = new SceneView(scene);
  view.layout(1280, 720, 1280, 720);
  return view;
}

describe('the built-in worlds', () => {
  it('covers every world id', () => {
    expect(Object.keys(worldGenerators).sort()).toEqual([...worldIds].sort());
  });

  it('builds each scene once per owner and hands out the same object', () => {
    const mine = new BuiltInScenes();
    expect(mine.scene('island')).toBe(mine.all().island);
    expect(new BuiltInScenes().scene('island')).not.toBe(mine.scene('island'));
  });

  const builtIns = new BuiltInScenes();
  describe.each(worldIds.map((id) => [id] as const))('%s', (id) => {
    const scene = builtIns.scene(id);
    const want = expected[id];

    it('builds the same JSON twice', () => {
      expect(JSON.stringify(worldGenerators[id]())).toBe(JSON.stringify(scene));
    });

    it('passes readScene unchanged and stays well inside the drawing budget', () => {
      const read = readScene(JSON.parse(JSON.stringify(scene)));
      expect(read).toEqual(JSON.parse(JSON.stringify(scene)));
      expect(sceneCost(scene)).toBeLessThan(sceneDrawBudget / 4);
    });

    it('has its seed, sky, item and front counts and behaviour order', () => {
      expect(scene.seed).toBe(want.seed);
      expect(scene.sky).toBe(skyPresets[id]);
      if (want.items !== undefined) expect(scene.items).toHaveLength(want.items);
      expect(scene.front?.length ?? 0).toBe(want.front);
      expect([...behaviourNames(scene.items), ...behaviourNames(scene.front ?? [])]).toEqual(want.behaviours);
    });

    it('names its parts as listed', () => {
      const view = laidOut(scene);
      const ids = view.targets().map((target) => target.id);
      view.destroy();
      expect([...ids].sort()).toEqual([...want.ids].sort());
    });

    it('keeps the erase paths of its unnamed parts', async () => {
      const view = laidOut(scene);
      const ids = collectEraseTargets(view).map((target) => target.id);
      view.destroy();
      await expect(`${JSON.stringify(ids, null, 0).replaceAll('","', '",\n"')}\n`).toMatchFileSnapshot(`./fixtures/eraseTargets.${id}.json`);
    });
  });
});
