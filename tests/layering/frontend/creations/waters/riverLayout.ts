export const bends = 3;
