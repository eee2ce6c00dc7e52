import type { SceneBehaviourName } from '../model/sceneBehaviourNames';
import type { BehaviourOptions, SceneBehaviour, SceneMetrics } from './SceneBehaviour';
import { sceneBehaviours } from './sceneBehaviours';

/** Builds the named behaviour, or nothing when no factory is known for it. */
export function makeBehaviour(
  name: SceneBehaviourName,
  options: BehaviourOptions,
  metrics: SceneMetrics,
): SceneBehaviour | undefined {
  return sceneBehaviours[name]?.(options, metrics);
}
