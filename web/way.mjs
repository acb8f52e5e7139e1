// The way through the game's screens for the page's checks: the native
// program walks it headless first, and the page is tapped where that lays
// out each step's button and must come to show that step's picture.
import { spawnSync } from 'node:child_process';
import { readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { changedShare, decodePng } from './png.mjs';

// Below this share of changed pixels a page's picture shows the native
// one's screen (measured: up to 7%); different screens differ by 16% or more.
export const sameScreen = 0.1;
// Above this share a tap changed the screen (the sound switch's icon alone
// is about 0.1%).
export const changed = 0.0003;
export const patience = 30000;

// Whatever hangs (the browser, the page), a check ends: failed, after `ms`.
export function giveUpAfter(ms, what) {
  setTimeout(() => {
    console.log(`FAILED: ${what} did not finish within ${ms / 60000} minutes`);
    process.exit(1);
  }, ms).unref();
}

// A check's tally: each point printed as it is made, the failed ones kept
// for the summary and the exit status.
export class Checklist {
  failures = [];
  count = 0;
  expect = (ok, what) => {
    ++this.count;
    if (!ok) this.failures.push(what);
    console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  };
  get failed() { return this.failures.length > 0; }
  finish(title) {
    console.log(`${title}: ${this.count - this.failures.length} passed, ${this.failures.length} failed`);
    process.exit(this.failed ? 1 : 0);
  }
}

export const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// Runs a page check's steps. A step that throws is a failed check; a failed
// run prints what the page said; and the browser, the server and the
// scratch folder go, passed or not.
export async function runPageCheck({ checklist, browser, server, scratch }, steps) {
  try {
    await steps();
  } catch (error) {
    checklist.expect(false, `the page ran through: ${error.message}`);
  } finally {
    if (checklist.failed) console.log('the page said:\n' + browser.log.join('\n'));
    await browser.close();
    server.close();
    rmSync(scratch, { recursive: true, force: true });
  }
}

// A program's output; a failed run throws with what it said.
export function run(program, args) {
  const result = spawnSync(program, args, { encoding: 'utf8' });
  if (result.status !== 0) throw new Error(`${program} ${args.join(' ')}: ${result.stderr || result.status}`);
  return result.stdout;
}

// Each step as the native program shows it headless at `size` (from the
// menu on; a step's `frames`, default 90, is how long it lasts): its
// picture, and where there is one, the element to tap and the dump's UI.
// A step's `finger` ([x, y]) is a tap there half a second after its own,
// in the native run only: the page's taps make its browser report a touch
// screen, which a headless run has not, and a touch in a level's
// countdown brings up what a touch screen does without steering.
export function nativeWay(nativeProgram, steps, { width, height }, scratch) {
  const lines = [];
  let frame = 60;
  for (const [i, step] of steps.entries()) {
    lines.push(`${frame} screenshot ${join(scratch, `step${i}.png`)}`, `${frame} dump ${join(scratch, `step${i}.json`)}`);
    if (step.tap) lines.push(`${frame + 1} press "${step.tap}"`);
    if (step.finger) lines.push(`${frame + 31} touch 0 down ${step.finger.join(' ')}`, `${frame + 32} touch 0 up ${step.finger.join(' ')}`);
    frame += step.frames ?? 90;
  }
  writeFileSync(join(scratch, 'way.txt'), lines.join('\n') + '\n');
  run(nativeProgram, ['--headless', '--scene', 'menu', '--size', `${width}x${height}`, '--input', join(scratch, 'way.txt')]);
  return steps.map((step, i) => {
    const picture = decodePng(readFileSync(join(scratch, `step${i}.png`)));
    if (!step.tap) return { picture };
    const { ui } = JSON.parse(readFileSync(join(scratch, `step${i}.json`), 'utf8'));
    const element = ui.find((e) => e.path === step.tap && e.shown);
    if (!element) throw new Error(`${step.tap} is not on screen at step ${step.name}`);
    return { picture, tap: middle(element), ui };
  });
}

// The page's store as the native program reads it (--print-store): the
// values the game saved by now, taken from the page's own file.
export async function storeValues(browser, nativeProgram, scratch) {
  const stored = await browser.evaluate(
    "btoa(String.fromCharCode.apply(null, Array.from(FS.readFile('/userdata/progress.db'))))");
  const storeFile = join(scratch, 'progress.db');
  writeFileSync(storeFile, Buffer.from(stored, 'base64'));
  return JSON.parse(run(nativeProgram, ['--print-store', '--store', storeFile]));
}

export function middle({ rect: [x, y, w, h] }) {
  return { x: x + w / 2, y: y + h / 2 };
}

// Screenshots until the page shows the native picture and has moved on
// from `previous` (null: no step before), or patience runs out, at the
// page's own pace (a slow machine's software WebGL sets it). The last
// screenshot (PNG and decoded), with its share differing from the native
// picture and from `previous`.
export async function cometo(browser, nativePicture, previous) {
  const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
  const end = Date.now() + patience;
  let shot, picture, native, moved;
  do {
    await sleep(250);
    shot = await browser.screenshot();
    picture = decodePng(shot);
    native = changedShare(picture, nativePicture);
    moved = previous ? changedShare(previous, picture) : 1;
  } while ((native >= sameScreen || moved <= changed) && Date.now() < end);
  return { shot, picture, native, moved };
}
