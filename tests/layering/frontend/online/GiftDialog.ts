import { modalRole } from '../app/ModalDialog';

export const onlineName = modalRole;
