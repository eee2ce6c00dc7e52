import type { SceneBehaviourName } from '../model/sceneBehaviourNames';
import type { BehaviourOptions, SceneBehaviour, SceneMetrics } from './SceneBehaviour';
import { sceneBehaviours } from './sceneBehaviours';

/** Builds the named behaviour from its options (defaults for those left out) and the scene's metrics. */
export function makeBehaviour(name: SceneBehaviourName, options: BehaviourOptions, metrics: SceneMetrics): SceneBehaviour {
  return sceneBehaviours[name](options, metrics);
}
