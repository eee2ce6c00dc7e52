import type { SceneBehaviourName } from '../model/sceneBehaviourNames';
import type { BehaviourOptions, SceneBehaviour, SceneMetrics } from './SceneBehaviour';
import { sceneBehaviours } from './sceneBehaviours';
import { SceneGeometry } from './SceneGeometry';

/** Builds the named behaviour from its options (defaults for those left out) and the scene's metrics; what it draws is noted in `geometry`. */
export function makeBehaviour(name: SceneBehaviourName, options: BehaviourOptions, metrics: SceneMetrics, geometry = new SceneGeometry()): SceneBehaviour {
  return sceneBehaviours[name](options, metrics, geometry);
}
