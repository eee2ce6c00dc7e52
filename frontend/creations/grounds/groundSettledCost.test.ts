// @vitest-environment jsdom
import type { ViewFactory } from '../contract/CreationView';
import { describeSettledCost } from '../../testSupport/settledCost';
import { groundViews } from './groundViews';

describeSettledCost('settled grounds', groundViews as Record<string, ViewFactory>);
