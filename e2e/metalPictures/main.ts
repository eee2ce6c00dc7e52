// The metal family's picture page.
import { metalViews } from '../../frontend/creations/metals/metalViews';
import { showRestingFamilyPictures } from '../familyPicturePage';

showRestingFamilyPictures(metalViews);
