import type { FakeRelay } from '../testSupport/FakeRelay';
import type { Stroke } from './Stroke';

export type Pair = [FakeRelay, Stroke];
