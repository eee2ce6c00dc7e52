/**
 * The parts of PixiJS below its public drawing API that the shared drawing
 * relies on, in one place. Written against PixiJS 8.23; on an upgrade check
 * that:
 * - `shapeBuilders[type].build(shape, points)` still fills flat x, y pairs and
 *   answers false for a shape it cannot build;
 * - `triangulateWithHoles(points, holes, vertices, 2, 0, indices, 0)` keeps its
 *   argument order;
 * - `getMaxMiterRatio(path, limit)` still gives the miter reach of a path;
 * - `buildContextBatches(context, { geometryData, batches })` still fills
 *   flat vertex, uv and index arrays and one batch per fill or stroke;
 * - `GraphicsContext.instructions` still lists each fill and stroke with its
 *   path and style in drawing order.
 * The tests of drawnBoxes and partVertices fail when one of these changes.
 */
export { buildContextBatches, getMaxMiterRatio, shapeBuilders, triangulateWithHoles } from 'pixi.js';
