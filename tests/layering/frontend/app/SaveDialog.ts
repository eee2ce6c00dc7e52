export const saveDialogTitle = 'Save';
