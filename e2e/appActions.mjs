// What a user does on the program's page, for the browser tests that drive it.

/** A wavy drag of 336 px to the right across the painting surface, `down` of the way from its top. */
export async function paintStroke(page, down = 0.35) {
  const box = await page.locator('[data-testid="painting-surface"]').boundingBox();
  const x = box.x + box.width * 0.3;
  const y = box.y + box.height * down;
  await page.mouse.move(x, y);
  await page.mouse.down();
  for (let i = 1; i <= 24; i += 1) await page.mouse.move(x + i * 14, y + Math.sin(i / 4) * 30);
  await page.mouse.up();
}
