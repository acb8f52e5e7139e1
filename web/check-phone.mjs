// The page on a phone in headless Chromium: 412x892 CSS pixels at 2.6 device
// pixels to the CSS pixel, with touch, played by taps from the title into
// level 1, and the title and the level also turned on their side (892x412):
//   node web/check-phone.mjs BUILD_WEB NATIVE_PROGRAM [SCREENSHOT_DIR]
// Upright, each step must come to show the native program's picture at the
// device's pixels (the game draws there, so its text is sharp), and each tap
// must change the screen; in either position the game must draw at the
// device's pixels; and the first tap must wake the sound and get the page
// full screen (the landscape lock that follows is for phones: Chromium here
// has no screen to turn). On the way the options' full screen switch must
// say what the page is: On after the first tap, then Off and On as it is
// pressed, the page leaving and entering full screen with it, and Off once
// the page leaves full screen by itself (as by the browser's Escape), which
// leaves the player's last choice in the store; after a reload, with full
// screen so chosen, a mouse's first click must get it. The screenshots are
// left in SCREENSHOT_DIR to look at; upright, the level shows the hint to
// turn the phone.
import { mkdirSync, mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { Browser } from './devtools.mjs';
import { changedShare, colourCount, decodePng } from './png.mjs';
import { serveFolder } from './serve.mjs';
import { Checklist, changed, cometo, giveUpAfter, nativeWay, patience, runPageCheck, sameScreen, storeValues, sleep } from './way.mjs';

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

const fullscreenSwitch = 'MenuCanvas/OptionsWindow/View/Fullscreen';
const switchLabel = `${fullscreenSwitch}/Label`;
// `full`: whether the page is full screen there, and the options switch says
// so. (The native program starts in a window: its switch says Off, On, Off.)
const steps = [
  { name: 'title', tap: 'MenuCanvas/MainButtons/View/Options', turn: true },
  { name: 'options', tap: fullscreenSwitch, full: true },
  { name: 'options-switched-off', tap: fullscreenSwitch, full: false },
  // The page then leaves full screen behind the game's back, as the
  // browser's own Escape or Back does.
  { name: 'options-switched-on', full: true, leave: true },
  { name: 'options-left-by-browser', tap: 'MenuCanvas/OptionsWindow/View/Home', full: false },
  { name: 'title-again', tap: 'MenuCanvas/MainButtons/View/Play' },
  { name: 'level-selection', tap: 'MenuCanvas/LevelSelector/View/Content/View/Levels1to10/View/Level1' },
  // Level 1 counts down while a finger touches the middle of the screen.
  { name: 'level-info', tap: 'MenuCanvas/LevelInfo/View/Play', frames: 240, finger: [535, 1160] },
  { name: 'level', turn: true },
];

const checklist = new Checklist();
const { expect } = checklist;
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

// The switch's label cut from a picture.
function cut({ width, pixels }, [x, y, w, h]) {
  const [left, top, cw, ch] = [x, y, w, h].map(Math.round);
  const part = Buffer.alloc(cw * ch * 3);
  for (let row = 0; row < ch; ++row) pixels.copy(part, row * cw * 3, ((top + row) * width + left) * 3, ((top + row) * width + left + cw) * 3);
  return { width: cw, height: ch, pixels: part };
}

// The switch comes to read On or Off as the native program draws it: its
// label nearer that picture than the other, by half. The shares differing
// from either.
async function switchReads(on, labels, rect) {
  const end = Date.now() + patience;
  for (;;) {
    const label = cut(decodePng(await browser.screenshot()), rect);
    const near = changedShare(label, labels[on ? 'on' : 'off']);
    const far = changedShare(label, labels[on ? 'off' : 'on']);
    if (near < far / 2 || Date.now() >= end) return { near, far };
    await sleep(250);
  }
}

function keep(name, { width, height }, shot) {
  const file = join(shotDir, `${name}-${width}x${height}.png`);
  writeFileSync(file, shot);
  expect(colourCount(decodePng(shot)) > 100, `${name} at ${width}x${height}: the screenshot shows a picture (${file})`);
}

await runPageCheck({ checklist, browser, server, scratch }, async () => {
  await browser.page('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  await hold(upright, false);
  await browser.navigate(url);
  await browser.until('Module.firstFrameAt !== undefined', 30000, 'the first frame');
  // The native program's switch: Off where it opens, On after one press.
  const options = steps.findIndex((step) => step.name === 'options');
  const labelRect = way[options].ui.find((e) => e.path === switchLabel).rect;
  const labels = { off: cut(way[options].picture, labelRect), on: cut(way[options + 1].picture, labelRect) };
  let previous = null;
  for (const [i, step] of steps.entries()) {
    const { shot, picture, native, moved } = await cometo(browser, way[i].picture, previous);
    keep(step.name, upright, shot);
    expect(native < sameScreen, `${step.name}: it shows the native screen (${(native * 100).toFixed(1)}% differs)`);
    if (previous) expect(moved > changed, `${step.name}: the tap before changed the screen`);
    previous = picture;
    if (step.full !== undefined) {
      const { near, far } = await switchReads(step.full, labels, labelRect);
      const says = step.full ? 'On' : 'Off';
      expect(near < far / 2, `${step.name}: the switch says ${says} (${(near * 100).toFixed(1)}% of its label differs from ${says}, ${(far * 100).toFixed(1)}% from the other)`);
      expect(await browser.evaluate('!!document.fullscreenElement') === step.full,
        `${step.name}: the page is ${step.full ? '' : 'not '}full screen`);
      previous = decodePng(await browser.screenshot());
    }
    if (step.leave) {
      await browser.evaluate('document.exitFullscreen()');
      // What the player chose stays: the switch was last turned on.
      const values = await storeValues(browser, nativeProgram, scratch);
      expect(values.fullscreen === 1, `leaving full screen by the browser keeps the choice in the store (it has ${JSON.stringify(values)})`);
    }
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

  // Full screen chosen on the way (the store has 1): after a reload, a first
  // tap of any kind asks for it, here a mouse's click in the corner.
  await browser.reload();
  await browser.until('Module.firstFrameAt !== undefined', 30000, 'the first frame after the reload');
  expect(!(await browser.evaluate('!!document.fullscreenElement')), 'a reloaded page waits for a tap to go full screen');
  await browser.click(5, 5);
  await browser.until('!!document.fullscreenElement', 5000, 'full screen at the first click')
    .then(() => expect(true, 'with full screen chosen, the first click after a reload gets the page full screen'),
      (error) => expect(false, error.message));
});
checklist.finish('web page on a phone');
