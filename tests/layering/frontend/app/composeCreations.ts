// The composition root may import the families.
import { bends } from '../creations/waters/riverLayout';
import { onlineName } from '../online/GiftDialog';

export const composed = [bends, onlineName];
