/** The platform's reduced-motion preference, read live every frame. */
export const reducedMotionQuery = '(prefers-reduced-motion: reduce)';
