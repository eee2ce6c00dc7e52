// Rooms of one rank do not import each other.
import { saved } from '../storage/files';

export const loudness = saved;
