// Checks that a world in which nothing changes stops rendering and that input
// wakes it, and that a view out of sight skips its frames yet shows the right
// picture when it comes back.
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { check, withBuiltPage } from './harness.mjs';

const pageRoot = fileURLToPath(new URL('./frameRest', import.meta.url));
const shots = fileURLToPath(new URL('../test-output/frame-rest', import.meta.url));
/** How long any one condition may take to come true on a busy machine, ms. */
const deadlineMs = 30_000;
/** A canvas at rest draws nothing over this many animation frames. */
const quietFrames = 30;
/** The island is watched idling over this many animation frames, about two seconds. */
const idleFrames = 120;
/** Pixels a returning view may differ by from one that saw every frame: antialiasing along a few edges. */
const differingLimit = 10;

/** Waits until the canvas rests and then draws nothing over `quietFrames` frames; answers whether it did. */
async function rests(page) {
  const end = Date.now() + deadlineMs;
  while (Date.now() < end) {
    const { resting } = await page.evaluate(() => window.rest.state());
    if (resting && (await page.evaluate((n) => window.rest.rendersOver(n), quietFrames)) === 0) return true;
    await page.evaluate(() => window.rest.rendersOver(5));
  }
  return false;
}

/** Paints one stroke with the mouse across the middle of the canvas. */
async function paintStroke(page, y = 320) {
  await page.mouse.move(300, y);
  await page.mouse.down();
  for (let x = 300; x <= 560; x += 20) await page.mouse.move(x, y + Math.sin(x / 60) * 20);
  await page.mouse.up();
}

export async function frameRestChecks() {
  mkdirSync(shots, { recursive: true });
  return withBuiltPage(pageRoot, '', async (page, errors) => {
    await page.waitForFunction(() => window.rest || window.restError, null, { timeout: deadlineMs });
    const error = await page.evaluate(() => window.restError);
    if (error) return [check('the frame rest page runs', false, error)];
    const checks = [];

    await page.evaluate(() => window.rest.world('blank'));
    const emptyRests = await rests(page);
    const idle = await page.evaluate(() => window.rest.state());
    checks.push(
      check('an empty world stops rendering and its tickers', emptyRests && !idle.ticking && !idle.housekeeping, JSON.stringify(idle)),
    );

    await page.evaluate(() => window.rest.brush('lake'));
    await paintStroke(page);
    const woken = await page.evaluate(() => window.rest.state());
    const drawing = await page.evaluate(() => window.rest.rendersOver(20));
    await page.screenshot({ path: join(shots, 'lake-painted.png') });
    checks.push(
      check('painting wakes it', woken.renders > idle.renders && woken.ticking && woken.housekeeping, JSON.stringify({ idle, woken })),
    );
    checks.push(check('a moving lake keeps it rendering', drawing >= 10, `${drawing} renders over 20 frames`));

    await page.emulateMedia({ reducedMotion: 'reduce' });
    await page.evaluate(() => window.rest.rendersOver(1));
    const stillRests = await rests(page);
    writeFileSync(join(shots, 'lake-reduced-resting.png'), await page.screenshot());
    checks.push(check('under reduced motion the settled lake lets it rest', stillRests, JSON.stringify(await page.evaluate(() => window.rest.state()))));

    await page.evaluate(() => {
      window.rest.world('blank');
      window.rest.groupScene(true);
  });
  checks.push(check('under reduced motion a scene with moving parts rests too', await rests(page)));
  await page.emulateMedia({ reducedMotion: 'no-preference' });
  await page.mouse.move(10, 10);
  const swaying = await page.evaluate(() => window.rest.rendersOver(20));
  checks.push(check('with motion the scene keeps it rendering', swaying >= 10, `${swaying} renders over 20 frames`));
  await page.evaluate(() => window.rest.groupScene(false));
  checks.push(check('a scene whose parts only answer strokes rests with motion', await rests(page)));

  // The island's scenery drifts and rises slowly: it is drawn only when an item has moved by a pixel.
  const island = await page.evaluate((n) => window.rest.islandIdle(n), idleFrames);
  await page.screenshot({ path: join(shots, 'island-idle.png') });
  checks.push(
    check(
      'the island with nothing painted draws a few frames a second, its items at most a pixel a step and where its time puts them',
      island.renders >= 2 &&
        island.stillFor >= 1 / 20 &&
        island.renders <= island.seconds / island.stillFor + 2 &&
        island.step <= 1.05 &&
        island.off < 0.01 &&
        island.items > 0,
      JSON.stringify(island),
    ),
  );
  // A quick stroke right after the idle spell: the frames draw at the ticker's full rate, and every move is a point of the stroke.
  await page.evaluate(() => window.rest.brush('lake'));
  const moves = Array.from({ length: 30 }, (_, i) => [300 + i * 12, 330 + Math.round(Math.sin(i / 3) * 30)]);
  await page.mouse.move(300, 330);
  await page.evaluate(() => window.rest.watch());
  await page.mouse.down();
  for (const [x, y] of moves) await page.mouse.move(x, y);
  await page.mouse.up();
  const during = await page.evaluate(() => window.rest.watched());
  const stroke = await page.evaluate((client) => window.rest.lastStroke(client), moves);
  const missed = stroke.moves.filter((m) => !stroke.points.some(([x, y]) => Math.hypot(x - m.x, y - m.y) < 0.01));
  checks.push(
    check(
      'a quick stroke after the idle spell draws every frame and keeps every pointer move',
      during.frames > 0 && during.renders >= during.frames * 0.9 && missed.length === 0 && stroke.points.length > moves.length,
      JSON.stringify({ during, missed, points: stroke.points.length }),
    ),
  );

  // Finishes and screen effects keep the frames going only while they change with time.
  await page.evaluate(() => window.rest.world('blank'));
  const shadow = await page.evaluate(() => window.rest.strokeOf('fx-shadow'));
  checks.push(check('a settled shadow effect stroke lets it rest', await rests(page)));
  const still = await page.evaluate((id) => window.rest.finishStroke(id, 'rough'), shadow);
  checks.push(check('a still finish lets it rest', still && (await rests(page)), JSON.stringify(await page.evaluate(() => window.rest.state()))));
  await page.evaluate((id) => window.rest.finishStroke(id, 'sparkling'), shadow);
  const sparkling = await page.evaluate(() => window.rest.rendersOver(20));
  await page.screenshot({ path: join(shots, 'sparkling-finish.png') });
  checks.push(check('a sparkling finish keeps it rendering', sparkling >= 10, `${sparkling} renders over 20 frames`));
  await page.evaluate((id) => window.rest.finishStroke(id, 'matte'), shadow);
  checks.push(check('replaced by a still finish it rests again', await rests(page)));
  await page.evaluate(() => window.rest.strokeOf('fx-glitch', 260));
  const glitching = await page.evaluate(() => window.rest.rendersOver(20));
  checks.push(check('a glitch effect keeps it rendering', glitching >= 10, `${glitching} renders over 20 frames`));
  await page.emulateMedia({ reducedMotion: 'reduce' });
  await page.evaluate(() => window.rest.rendersOver(1));
  checks.push(check('under reduced motion the glitch holds still and it rests', await rests(page)));
  await page.emulateMedia({ reducedMotion: 'no-preference' });
  await page.evaluate(() => window.rest.undo());
  checks.push(check('with the glitch undone it rests with motion', await rests(page)));

  const part = await page.evaluate(() => window.rest.scenePartFinish());
  checks.push(
    check(
      'a scene part drawn from a texture shows a finish given to it, and its texture again once the finish is undone',
      part.finished && part.texturedBefore && part.drawnAsShapes && part.texturedAfter && part.changed > 500 && part.left <= differingLimit,
      JSON.stringify(part),
    ),
  );

  const away = await page.evaluate(() => window.rest.awayAndBack());
  await page.screenshot({ path: join(shots, 'lake-back-in-sight.png') });
  checks.push(
    check(
      'a lake out of sight is hidden and skips its updates',
      away.updatesWhileAway === 0 && away.hiddenWhileAway,
      JSON.stringify(away),
    ),
  );
  checks.push(
    check(
      'back in sight it shows what a lake that saw every frame shows',
      away.updatesBack === 1 && away.shownBack && away.lakePixels > 500 && away.differing <= differingLimit,
      JSON.stringify(away),
    ),
  );
  // Settled water whose moving parts a shared batch draws on the layer's clock takes no updates yet keeps moving.
  for (const material of ['lake', 'river']) {
    const alone = await page.evaluate((m) => window.rest.selfMoving(m), material);
    await page.screenshot({ path: join(shots, `${material}-moving-alone.png`) });
    checks.push(
      check(
        `a settled ${material} the frame step leaves alone keeps moving, as one updated every frame does`,
        alone.updatesSettled === 0 && alone.moving && alone.moved > 0 && alone.shown > 500 && alone.differing <= differingLimit,
        JSON.stringify(alone),
      ),
    );
  }
  await page.emulateMedia({ reducedMotion: 'reduce' });
  for (const material of ['lake', 'river']) {
    const still = await page.evaluate((m) => window.rest.selfMoving(m), material);
    checks.push(
      check(
        `under reduced motion a settled ${material} holds still while the frames go on`,
        still.updatesSettled === 0 && !still.moving && still.moved === 0 && still.shown > 500 && still.differing <= differingLimit,
        JSON.stringify(still),
      ),
    );
  }
  await page.emulateMedia({ reducedMotion: 'no-preference' });
  checks.push(check('the page raises no errors', errors.length === 0, errors.join('; ')));
  return checks;
  });
}
