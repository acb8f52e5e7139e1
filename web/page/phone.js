// Playing on a phone: taps and keys wake the sound until it plays. (The
// first tap's full screen and landscape are fullscreen.js's.)
(function () {
  'use strict';

  // Browsers keep a page's sound suspended until the player has done
  // something, and a phone counts the end of a tap, not its start (which is
  // all SDL's own listener waits for, once). So every tap or key tries again
  // until the sound runs; it may also be suspended later, with the page
  // hidden.
  function wakeSound() {
    var sdl = window.Module && window.Module.SDL2;
    var context = sdl && sdl.audioContext;
    if (context && context.state === 'suspended') context.resume().catch(function () {});
  }

  window.addEventListener('pointerup', wakeSound, true);
  window.addEventListener('touchend', wakeSound, true);
  window.addEventListener('keydown', wakeSound, true);
})();
