// The mineral family's picture page.
import { mineralViews } from '../../frontend/creations/minerals/mineralViews';
import { showRestingFamilyPictures } from '../familyPicturePage';

showRestingFamilyPictures(mineralViews);
