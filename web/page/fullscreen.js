// The page's full screen, which the game's options switch shows and turns
// on and off (through Module.pageScreen). The whole page goes full screen,
// not SDL's canvas, so the browser's own Escape or Back leaves it without
// the game being told: the game reads it here every frame.
//
// Full screen needs a gesture of the player's own. The page asks at the
// first tap when the player chose full screen in the options, or chose
// nothing and taps with a finger (phones play full screen); the game says
// which once it runs. A player who leaves full screen is not asked again
// until the switch is turned on. After entering, the page asks for
// landscape, which most browsers lock only in full screen (desktop ones
// refuse it).
(function () {
  'use strict';
  var page = document.documentElement;
  var ignore = function () {};
  var firstTap = null;     // 'any', 'finger' or 'none', once the game has said
  var wanted = null;       // a change asked for and not done yet: true or false
  var asking = false;      // a request is on its way to the browser
  var retryAtTap = false;  // a refused request tries again at the next tap

  // `last`: a refusal is final; else the next tap tries again (the switch
  // is pressed in the frame after its tap, which a strict browser may no
  // longer count as the player's gesture).
  function request(last) {
    asking = true;
    page.requestFullscreen({ navigationUI: 'hide' }).then(function () {
      asking = false;
      if (wanted === false) return exit();  // turned off while it was on its way
      wanted = null;
      if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
    }, function () {
      asking = false;
      if (wanted === true && !last) retryAtTap = true;
      else wanted = null;
    }).catch(ignore);
  }

  function exit() {
    if (!document.fullscreenElement) {
      wanted = null;
      return;
    }
    return document.exitFullscreen().catch(ignore).then(function () {
      if (wanted === false) wanted = null;
    });
  }

  function enter(last) {
    retryAtTap = false;
    if (!page.requestFullscreen) return;
    if (document.fullscreenElement && !asking) {
      wanted = null;
      return;
    }
    wanted = true;
    if (!asking) request(last);
  }

  function leave() {
    retryAtTap = false;
    wanted = false;
    if (!asking) exit();
  }

  window.addEventListener('pointerup', function (event) {
    if (retryAtTap) {
      enter(true);
    } else if (firstTap === 'any' || (firstTap === 'finger' && event.pointerType === 'touch')) {
      firstTap = 'none';
      enter(true);
    }
  }, true);

  Module.pageScreen = {
    start: function (tap) { firstTap = tap; },
    // The switch; the first tap has no say once the player has used it.
    ask: function (on) {
      firstTap = 'none';
      if (on) enter(false);
      else leave();
    },
    // What the switch shows: the page as it is, or as it was just asked to be.
    shown: function () { return wanted !== null ? wanted : !!document.fullscreenElement; },
  };
})();
