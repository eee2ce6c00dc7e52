import { FakeRelay } from '../testSupport/FakeRelay';

export const relay = new FakeRelay();
