// @vitest-environment jsdom
import { describeSettledCost } from '../../testSupport/settledCost';
import { animalViews } from './animalViews';

describeSettledCost('settled animals', animalViews, {});
