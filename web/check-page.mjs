// The page in headless Chromium, played by taps as a player would:
//   node web/check-page.mjs BUILD_WEB NATIVE_PROGRAM [SCREENSHOT_DIR]
// Served from this machine, it goes title -> level selection -> level 1 ->
// pause -> resume. The native program takes the same way headless first:
// where it lays out each step's button is where the page is tapped, and its
// picture of each step is what the page must come to show (nearly: the two
// renderers differ a little, and the field moves). Every screenshot shows
// something and differs from the one before it (the tap did something), and
// the progress changed on the way (the sound switched off) is still there
// after a reload, read back by the native program from the page's own
// store file.
import { mkdirSync, mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { Browser } from './devtools.mjs';
import { changedShare, colourCount, decodePng } from './png.mjs';
import { serveFolder } from './serve.mjs';
import { Checklist, changed, cometo, giveUpAfter, middle, nativeWay, patience, runPageCheck, sameScreen, storeValues, sleep } from './way.mjs';

const [buildWeb, nativeProgram, shotDir = join(buildWeb || '.', 'screenshots')] = process.argv.slice(2);
if (!buildWeb || !nativeProgram) {
  console.error('usage: node web/check-page.mjs BUILD_WEB NATIVE_PROGRAM [SCREENSHOT_DIR]');
  process.exit(2);
}
const width = 1280, height = 720;
const scratch = mkdtempSync(join(tmpdir(), 'brickbreaker-page-'));
mkdirSync(shotDir, { recursive: true });

// The way through the menus, as UI paths; each step's element is looked up
// where the native program lays it out at the page's size, and tapped there.
const steps = [
  { name: 'title', tap: 'MenuCanvas/MainButtons/View/Sound' },
  { name: 'title-sound-off', tap: 'MenuCanvas/MainButtons/View/Play' },
  { name: 'level-selection', tap: 'MenuCanvas/LevelSelector/View/Content/View/Levels1to10/View/Level1' },
  { name: 'level-info', tap: 'MenuCanvas/LevelInfo/View/Play' },
  { name: 'level', tap: 'HUD/Canvas/Top Bar/Pause Button', frames: 240 },
  { name: 'paused', tap: 'HUD/Canvas/Pause Popup/Buttons/Play' },
  { name: 'resumed' },
];
const checklist = new Checklist();
const { expect } = checklist;
giveUpAfter(5 * 60 * 1000, 'the page check');
const way = nativeWay(nativeProgram, steps, { width, height }, scratch);
const { server, url } = await serveFolder(buildWeb);
const browser = await Browser.start({ width, height });
await runPageCheck({ checklist, browser, server, scratch }, async () => {
  await browser.page('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: 1, mobile: false });
  await browser.page('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  await browser.navigate(url);
  await browser.until('Module.firstFrameAt !== undefined', 30000, 'the first frame');
  console.log(`first frame ${Math.round(await browser.evaluate('Module.firstFrameAt'))} ms after the page began loading`);
  let previous = null;
  for (const [i, step] of steps.entries()) {
    // The page comes to this step's screen (past the splash, at first).
    const { shot, picture, native, moved } = await cometo(browser, way[i].picture, previous);
    const file = join(shotDir, `${String(i + 1).padStart(2, '0')}-${step.name}.png`);
    writeFileSync(file, shot);
    expect(colourCount(picture) > 100, `${step.name}: the screenshot shows a picture (${file})`);
    expect(native < sameScreen, `${step.name}: it shows the native screen (${(native * 100).toFixed(1)}% differs)`);
    if (previous) expect(moved > changed, `${step.name}: the tap before changed the screen`);
    previous = picture;
    if (step.tap) await browser.tap(way[i].tap.x, way[i].tap.y);
  }

  // The sound switch was saved: it is in the page's store after a reload.
  await browser.reload();
  await browser.until('Module.firstFrameAt !== undefined', 30000, 'the first frame after the reload');
  await sleep(1000);
  const values = await storeValues(browser, nativeProgram, scratch);
  expect(values.sound === 'off', `after a reload the store still says sound "off" (it has ${JSON.stringify(values)})`);
  // The first tap took the page full screen on its own, which is no choice of the player's.
  expect(values.fullscreen === undefined, 'the first tap\'s full screen is not stored as the player\'s choice');

  // The title's Quit ends the game, and the page shows its start screen.
  const quit = way[0].ui.find((e) => e.path === 'MenuCanvas/MainButtons/View/Quit');
  const end = Date.now() + patience;
  while (changedShare(decodePng(await browser.screenshot()), way[0].picture) >= sameScreen && Date.now() < end) {
    await sleep(250);
  }
  await browser.tap(middle(quit).x, middle(quit).y);
  await browser.until("!document.getElementById('start').hidden", patience, 'the start screen after Quit');
  expect(true, 'Quit on the title brings the page back to its start screen');
});
checklist.finish('web page');
