// The page on a phone in headless Chromium: 412x892 CSS pixels at 2.6 device
// pixels to the CSS pixel, with touch, played by taps from the title into
// level 1, and the title and the level also turned on their side (892x412):
//   node web/check-phone.mjs BUILD_WEB NATIVE_PROGRAM [SCREENSHOT_DIR]
// Upright, each step must come to show the native program's picture at the
// device's pixels (the game draws there, so its text is sharp), and each tap
// must change the screen; in either position the game must draw at the
// device's pixels; and the first tap must wake the sound and get the page
// full screen (the landscape lock that follows is for phones: Chromium here
// has no screen to turn). The screenshots are left in SCREENSHOT_DIR to
// look at; upright, the level shows the hint to turn the phone.
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { Browser } from './devtools.mjs';
import { changedShare, colourCount, decodePng } from './png.mjs';
import { serveFolder } from './serve.mjs';
import { changed, cometo, giveUpAfter, nativeWay, sameScreen } from './way.mjs';

const [buildWeb, nativeProgram, shotDir = join(buildWeb || '.', 'phone-screenshots')] = process.argv.slice(2);
if (!buildWeb || !nativeProgram) {
  console.error('usage: node web/check-phone.mjs BUILD_WEB NATIVE_PROGRAM [SCREENSHOT_DIR]');
  process.exit(2);
}
const ratio = 2.6;
const upright = { width: 412, height: 892 };
const onItsSide = { width: 892, height: 412 };
const devicePixels = ({ width, height }) => ({ width: Math.floor(width * ratio), height: Math.floor(height * ratio) });
const scratch = mkdtempSync(join(tmpdir(), 'brickbreaker-phone-'));
mkdirSync(shotDir, { recursive: true });

const steps = [
  { name: 'title', tap: 'MenuCanvas/MainButtons/View/Play', turn: true },
  { name: 'level-selection', tap: 'MenuCanvas/LevelSelector/View/Content/View/Levels1to10/View/Level1' },
  // Level 1 counts down while a finger touches the middle of the screen.
  { name: 'level-info', tap: 'MenuCanvas/LevelInfo/View/Play', frames: 240, finger: [535, 1160] },
  { name: 'level', turn: true },
];

const failures = [];
let checks = 0;
function expect(ok, what) {
  ++checks;
  if (!ok) failures.push(what);
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
}

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
giveUpAfter(5 * 60 * 1000, 'the phone check');
// The native program lays out for the pixels the page's game draws.
const way = nativeWay(nativeProgram, steps, devicePixels(upright), scratch);
const { server, url } = await serveFolder(buildWeb);
const browser = await Browser.start(upright);
const soundState = () => browser.evaluate('Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"');

// The phone held so: the page's size changes, and the game (once there is
// one) follows.
async function hold({ width, height }, game = true) {
  const portrait = height > width;
  await browser.page('Emulation.setDeviceMetricsOverride', {
    width, height, deviceScaleFactor: ratio, mobile: true,
    screenOrientation: { type: portrait ? 'portraitPrimary' : 'landscapePrimary', angle: portrait ? 0 : 90 },
  });
  if (!game) return;
  const { width: w, height: h } = devicePixels({ width, height });
  await browser.until(`Module.canvas.width === ${w} && Module.canvas.height === ${h}`, 10000,
    `the game drawing at ${w}x${h} device pixels`);
}

function keep(name, { width, height }, shot) {
  const file = join(shotDir, `${name}-${width}x${height}.png`);
  writeFileSync(file, shot);
  expect(colourCount(decodePng(shot)) > 100, `${name} at ${width}x${height}: the screenshot shows a picture (${file})`);
}

try {
  await browser.page('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  await hold(upright, false);
  await browser.navigate(url);
  await browser.until('Module.firstFrameAt !== undefined', 30000, 'the first frame');
  let previous = null;
  for (const [i, step] of steps.entries()) {
    const { shot, picture, native, moved } = await cometo(browser, way[i].picture, previous);
    keep(step.name, upright, shot);
    expect(native < sameScreen, `${step.name}: it shows the native screen (${(native * 100).toFixed(1)}% differs)`);
    if (previous) expect(moved > changed, `${step.name}: the tap before changed the screen`);
    previous = picture;
    if (step.turn) {
      await hold(onItsSide);
      await sleep(1000);  // the new layout drawn
      const turned = await browser.screenshot();
      keep(step.name, onItsSide, turned);
      await hold(upright);
      await cometo(browser, way[i].picture, null);
    }
    if (!step.tap) continue;
    if (i === 0) expect(await soundState() !== 'running', 'the sound waits for a tap');
    await browser.tap(way[i].tap.x / ratio, way[i].tap.y / ratio);
    if (i === 0) {
      await browser.until('Module.SDL2.audioContext.state === "running"', 5000, 'the first tap waking the sound')
        .then(() => expect(true, 'the first tap wakes the sound'), (error) => expect(false, error.message));
      expect(await browser.evaluate('!!document.fullscreenElement'), 'the first tap gets the page full screen');
    }
  }
} catch (error) {
  expect(false, `the page ran through: ${error.message}`);
} finally {
  if (failures.length) console.log('the page said:\n' + browser.log.join('\n'));
  await browser.close();
  server.close();
  rmSync(scratch, { recursive: true, force: true });
}
console.log(`web page on a phone: ${checks - failures.length} passed, ${failures.length} failed`);
process.exit(failures.length ? 1 : 0);
