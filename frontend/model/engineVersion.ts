/** The program's version, written into every world file as `engine`. */
export const engineVersion = '0.0.1-alpha-3';
