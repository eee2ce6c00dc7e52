export const modalRole = 'dialog';
