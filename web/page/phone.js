// Playing on a phone: the first tap asks for the whole screen and for
// landscape, where the browser allows them, and taps and keys wake the
// sound until it plays.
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

  // Full screen needs a gesture of the player's own, and most browsers lock
  // the orientation only in full screen; desktop browsers refuse the lock.
  // Asked once, at the first tap of a finger: a player who leaves full
  // screen is not pulled back in.
  var askedForScreen = false;
  function askForScreen() {
    askedForScreen = true;
    var page = document.documentElement;
    if (!page.requestFullscreen || document.fullscreenElement) return;
    page.requestFullscreen({ navigationUI: 'hide' }).then(function () {
      if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
    }).catch(function () {});
  }

  window.addEventListener('pointerup', function (event) {
    if (event.pointerType === 'touch' && !askedForScreen) askForScreen();
    wakeSound();
  }, true);
  window.addEventListener('touchend', wakeSound, true);
  window.addEventListener('keydown', wakeSound, true);
})();
