import type { SceneBehaviourName } from '../model/sceneBehaviourNames';
import type { BehaviourFactory } from './SceneBehaviour';

/** The factory of each named behaviour; a name without one is not drawn. */
export const sceneBehaviours: Readonly<Partial<Record<SceneBehaviourName, BehaviourFactory>>> = {};
