/*
 * Tells the content loader which properties of the UI components a content file may set, and which
 * setter or function receives each one. Plain values go to setters, while onClick and clips have
 * readers of their own. Those readers check the shape of the JSON at once and defer the lookup of
 * the objects it names, because these may not have been built yet. Mistakes are added to a shared
 * list of problems, and reading goes on where it can, so one load can report several of them.
 */
#include "platform/content/ComponentTypes.h"
#include "platform/core/Behaviour.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TouchAxisButton.h"

namespace bb {
namespace {

// Does a behaviour on `target` answer the binding? Says what is wrong if not.
bool checkBinding(const GameObject& target, const std::string& method, bool withInt, const Value& at, Resolver& r) {
  Problems& problems = r.problems();
  // Nothing is reported here for an incomplete target: its components may not all be there, so a
  // message about a missing behaviour or method could mislead.
  if (r.incomplete(target)) return false;
  // Names are gathered from the behaviours that did not match, so that a failure can tell a wrong
  // argument from an unknown name and suggest a similar one.
  std::vector<std::string> methods;
  bool hasBehaviour = false;
  for (const auto& c : target.components()) {
    if (!c->isBehaviour()) continue;
    hasBehaviour = true;
    // The cast relies on the isBehaviour() check above; other components carry no method table to
    // look in.
    const ClassInfo& info = static_cast<const Behaviour&>(*c).classInfo();
    // One match is enough, so a binding passes if any behaviour on the object has the method in
    // the right form, whatever the others lack.
    if (bindingMethod(info, method, withInt)) return true;
    for (const MethodDesc& m : info.methods) methods.push_back(m.name);
  }
  if (!hasBehaviour) {
    problems.add(at, "the button's target \"" + target.name() + "\" has no behaviour to call \"" + method + "\"");
  } else if (std::find(methods.begin(), methods.end(), method) != methods.end()) {
    // The name exists but the lookup with this argument form failed, so the argument is at fault.
    // With withInt true, the method was found by name yet takes none.
    problems.add(at, "\"" + method + "\" on \"" + target.name() + "\" " +
                         (withInt ? "takes no argument, but the binding gives one"
                                  : "needs an int argument, but the binding gives none"));
  } else {
    problems.add(
        at, "no behaviour on \"" + target.name() + "\" has a method \"" + method + "\"" + didYouMean(method, methods));
  }
  return false;
}

// [{ "target": path, "method": name, "argument": int (optional) }, ...]
void setOnClick(Button& button, const Value& v, LoadContext& context) {
  if (!v.isArray()) {
    context.problems().add(v, expected("an array of { \"target\", \"method\", \"argument\" }", v));
    return;
  }
  // Holds a binding between reading and the deferred step. The Value copies keep their document
  // alive, so a message added later can still give the file and path.
  struct Pending {
    Value target;
    std::string method;
    std::optional<int> argument;
    Value at;
  };
  std::vector<Pending> bindings;
  for (const Value& item : v.items()) {
    if (!item.isObject()) {
      context.problems().add(item, expected("{ \"target\", \"method\", \"argument\" }", item));
      continue;
    }
    checkKeys(item, {"target", "method", "argument"}, context.problems());
    const Value* target = item.find("target");
    const Value* method = item.find("method");
    // Only this binding is dropped; the loop goes on, so the rest of the array is still read and
    // checked.
    if (!target || !method) {
      context.problems().add(item, "a binding needs a \"target\" object and a \"method\"");
      continue;
    }
    Pending p{*target, {}, std::nullopt, item};
    if (!decode(*method, p.method, context.problems())) continue;
    // A missing argument stays nullopt, which is not the same as 0: "argument": 0 asks for a
    // method that takes an int, no argument for one that takes none.
    if (const Value* argument = item.find("argument")) {
      int32_t n = 0;
      if (!decode(*argument, n, context.problems())) continue;
      p.argument = n;
    }
    bindings.push_back(std::move(p));
  }
  // The bindings are captured by copy because the local vector is gone when this runs. The button
  // is captured by reference, so it must still exist then.
  context.defer(button, "onClick", [&button, bindings](Resolver& r) {
    // Clearing first makes the list replace earlier bindings instead of adding to them, so an
    // empty array removes them all. A value that is not an array returns above and leaves them
    // alone.
    button.clearOnClick();
    for (const Pending& p : bindings) {
      GameObject* target = r.object(p.target);
      // An object that cannot be resolved costs only its own binding; the ones after it are still
      // added.
      if (!target) continue;
      if (!checkBinding(*target, p.method, p.argument.has_value(), p.at, r)) continue;
      button.addOnClick({target, p.method, p.argument});
    }
  });
}

// readTrack casts a position in this list straight to UiProperty, so the order must follow the
// enum's values. Inserting a name in one place only would make tracks animate the wrong property.
const std::vector<std::string> kUiProperties = {"anchoredPosition", "scale", "alpha", "active"};
// Tied to the values of Easing in the same way: the index found here is cast to the enum.
const std::vector<std::string> kEasings = {"linear", "easeIn", "easeOut", "easeInOut", "back"};

// A key's value: [x, y] for positions and scales (a number is a uniform
// scale), a number for alpha, true/false for the active flag.
bool keyValue(const Value& v, UiProperty property, Vec2& out, Problems& problems) {
  // A key stores a Vec2 whatever the property is. Position and scale use both parts, while alpha
  // and active use x alone.
  switch (property) {
    case UiProperty::AnchoredPosition:
      return decode(v, out, problems);
    case UiProperty::Scale:
      // A single number sets both axes, so 1.5 becomes (1.5, 1.5).
      if (v.isNumber()) {
        if (!decode(v, out.x, problems)) return false;
        out.y = out.x;
        return true;
      }
      return decode(v, out, problems);
    case UiProperty::Alpha:
      return decode(v, out.x, problems);
    case UiProperty::Active: {
      bool on = false;
      if (!decode(v, on, problems)) return false;
      // The flag is stored as a number like the other properties: true gives x = 1 and false gives
      // x = 0.
      out = {on ? 1.f : 0.f, 0};
      return true;
    }
  }
  return false;
}

// Fills `track` and returns false if any part was wrong, in which case the caller must not use it.
// Most mistakes only clear `ok` so that later parts are checked too; it returns early where
// nothing sensible can follow, as without a property or keys.
bool readTrack(const Value& v, UiTrack& track, Problems& problems) {
  if (!v.isObject()) {
    problems.add(v, expected("a track { \"target\", \"property\", \"keys\" }", v));
    return false;
  }
  checkKeys(v, {"target", "property", "easing", "fromCurrent", "keys"}, problems);
  bool ok = true;
  // decode stands before `&& ok` so that it runs, and reports, even when an earlier part has
  // failed. A track without a target keeps the default one.
  if (const Value* t = v.find("target")) ok = decode(*t, track.target, problems) && ok;
  int32_t index = 0;
  // The property has to be read before the keys, because keyValue needs it to know what form their
  // values take.
  if (const Value* p = v.find("property")) {
    if (!p->isString() || !decodeName(*p, kUiProperties, index, problems)) return false;
    track.property = static_cast<UiProperty>(index);
  } else {
    problems.add(v, "a track needs the \"property\" it animates");
    return false;
  }
  if (const Value* e = v.find("easing")) {
    if (decodeName(*e, kEasings, index, problems))
      track.easing = static_cast<Easing>(index);
    else
      ok = false;
  }
  if (const Value* f = v.find("fromCurrent")) ok = decode(*f, track.fromCurrent, problems) && ok;
  const Value* keys = v.find("keys");
  if (!keys || !keys->isArray() || keys->size() == 0) {
    // The problem is placed on "keys" if it is there but empty or no list, and on the track if it
    // is missing.
    problems.add(keys ? *keys : v, "a track needs \"keys\": a list of { \"time\", \"value\" }");
    return false;
  }
  for (const Value& k : keys->items()) {
    if (!k.isObject() || !k.find("time") || !k.find("value")) {
      problems.add(k, expected("a key { \"time\", \"value\" }", k));
      ok = false;
      continue;
    }
    checkKeys(k, {"time", "value"}, problems);
    UiKeyframe key;
    // The value is not looked at when the time is bad, so one key gives one message here.
    if (!decode(*k.find("time"), key.time, problems) ||
        !keyValue(*k.find("value"), track.property, key.value, problems)) {
      ok = false;
      continue;
    }
    // Equal times pass; only a step back is refused. The late key is still stored, and the next
    // one is compared with it: for times 0, 0.5, 0.3, 0.4 only 0.3 is reported.
    if (!track.keys.empty() && key.time < track.keys.back().time) {
      problems.add(k, "keys must be in time order");
      ok = false;
    }
    track.keys.push_back(key);
  }
  return ok;
}

// { trigger: { "duration": s, "tracks": [...] }, ... }; each track's target
// must exist below the animator once the tree is complete.
void setClips(Animator& animator, const Value& v, LoadContext& context) {
  // Clips are read and added to the animator right away; only the check that their targets exist
  // waits for the deferred step.
  if (!v.isObject()) {
    context.problems().add(v, expected("an object of trigger: clip", v));
    return;
  }
  // What the deferred check needs to know of one track. needsRect is false for the active flag,
  // which can be switched on an object without a RectTransform.
  struct Target {
    std::string path;
    bool needsRect;
    Value at;
  };
  std::vector<Target> targets;
  for (const auto& [trigger, clipValue] : v.members()) {
    if (!clipValue.isObject()) {
      context.problems().add(clipValue, expected("a clip { \"duration\", \"tracks\" }", clipValue));
      continue;
    }
    checkKeys(clipValue, {"duration", "tracks"}, context.problems());
    UiClip clip;
    bool ok = true;
    // Without a duration the clip keeps the one UiClip starts with.
    if (const Value* d = clipValue.find("duration")) ok = decode(*d, clip.duration, context.problems());
    const Value* tracks = clipValue.find("tracks");
    if (!tracks || !tracks->isArray()) {
      context.problems().add(tracks ? *tracks : clipValue, "a clip needs \"tracks\": a list of tracks");
      continue;
    }
    for (const Value& t : tracks->items()) {
      UiTrack track;
      if (!readTrack(t, track, context.problems())) {
        ok = false;
        continue;
      }
      const Value* at = t.find("target");
      // Recorded before the track is moved away, and even if the clip is later refused, so a bad
      // path is reported along with the clip's other mistakes.
      targets.push_back({track.target, track.property != UiProperty::Active, at ? *at : t});
      clip.tracks.push_back(std::move(track));
    }
    // A clip with any faulty part is left out whole, since playing the remaining tracks would show
    // a broken animation.
    if (ok) animator.addClip(trigger, std::move(clip));
  }
  // `animator` and `context` are captured by reference and must outlive the deferred call;
  // `targets` is copied because the local vector will be gone.
  context.defer(animator, "clips", [&animator, &context, targets](Resolver& r) {
    for (const Target& t : targets) {
      // Paths start at the animator's own object. The step only reports what is missing: it
      // neither changes nor removes the clips already added.
      GameObject* object = context.findPath(&animator.gameObject(), t.path);
      if (!object) {
        r.problems().add(
            t.at, "no object at \"" + t.path + "\" below the animator's \"" + animator.gameObject().name() + "\"");
      } else if (t.needsRect && !object->getComponent<RectTransform>()) {
        r.problems().add(t.at, "the object \"" + object->name() + "\" has no RectTransform to animate");
      }
    }
  });
}

// Registers the properties Image and Text have in common. It is a template because the setters are
// named through the concrete class C, which must offer all three.
template <class C>
void describeGraphic(PartType<C>& type) {
  type.value("enabled", &C::setEnabled).value("color", &C::setColor).value("raycastTarget", &C::setRaycastTarget);
}

}  // namespace

void describeUiTypes(ComponentTypes& types) {
  types.add<RectTransform>("RectTransform")
      .value("anchorMin", &RectTransform::setAnchorMin)
      .value("anchorMax", &RectTransform::setAnchorMax)
      .value("pivot", &RectTransform::setPivot)
      .value("anchoredPosition", &RectTransform::setAnchoredPosition)
      .value("sizeDelta", &RectTransform::setSizeDelta)
      .value("scale", &RectTransform::setScale)
      .value("alpha", &RectTransform::setAlpha);

  types.add<Canvas>("Canvas")
      .value("referenceResolution", &Canvas::setReferenceResolution)
      .value("matchWidthOrHeight", &Canvas::setMatchWidthOrHeight)
      .value("sortingOrder", &Canvas::setSortingOrder)
      .value("referencePixelsPerUnit", &Canvas::setReferencePixelsPerUnit)
      .value("enabled", &Canvas::setEnabled);

  // Held in a variable so that describeGraphic can add the shared properties to the same type
  // before Image's own are chained on.
  auto image = types.add<Image>("Image");
  describeGraphic(image);
  image.value("sprite", &Image::setSprite)
      .named("type", &Image::setType, {"Simple", "Sliced", "Filled"})
      .value("preserveAspect", &Image::setPreserveAspect)
      .named("fillMethod", &Image::setFillMethod, {"Horizontal", "Vertical"})
      .named("fillOrigin", &Image::setFillOrigin, {"Start", "End"})
      .value("fillAmount", &Image::setFillAmount);

  auto text = types.add<Text>("Text");
  describeGraphic(text);
  text.value("text", &Text::setText)
      .named("font", &Text::setFont, {"Sans", "SansBold", "Mono"})
      .value("fontSize", &Text::setFontSize)
      .named("alignment", &Text::setAlignment,
             {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight", "LowerLeft",
              "LowerCenter", "LowerRight"})
      .value("wrap", &Text::setWrap)
      .value("bestFit", &Text::setBestFit)
      .value("minSize", &Text::setMinSize)
      .value("outline", &Text::setOutline)
      .value("outlineColor", &Text::setOutlineColor)
      .value("outlineDistance", &Text::setOutlineDistance)
      .value("shadow", &Text::setShadow)
      .value("shadowColor", &Text::setShadowColor)
      .value("shadowDistance", &Text::setShadowDistance);

  types.add<Button>("Button")
      .value("enabled", &Button::setEnabled)
      .value("interactable", &Button::setInteractable)
      .object("targetGraphic",
              [](Button& button, GameObject* target, const Value& at, Resolver& r) {
                // A null target clears the graphic. A target without one is a problem and leaves
                // the button as it was, unless the target is incomplete: then the graphic is set
                // to null with no message here.
                Graphic* graphic = target ? target->getComponent<Graphic>() : nullptr;
                if (target && !graphic && !r.incomplete(*target))
                  r.problems().add(at, "the object \"" + target->name() + "\" has no Image or Text");
                else
                  button.setTargetGraphic(graphic);
              })
      .value("normalColor", &Button::setNormalColor)
      .value("highlightedColor", &Button::setHighlightedColor)
      .value("pressedColor", &Button::setPressedColor)
      .value("disabledColor", &Button::setDisabledColor)
      .value("fadeDuration", &Button::setFadeDuration)
      .value("navigable", &Button::setNavigable)
      .value("defaultFocus", &Button::setDefaultFocus)
      .object("caption",
              [](Button& button, GameObject* target, const Value& at, Resolver& r) {
                // Follows the same three cases as targetGraphic, but any object with a
                // RectTransform will do.
                RectTransform* caption = target ? target->getComponent<RectTransform>() : nullptr;
                if (target && !caption && !r.incomplete(*target))
                  r.problems().add(at, "the object \"" + target->name() + "\" is not a UI element");
                else
                  button.setCaption(caption);
              })
      .custom("onClick", setOnClick);

  types.add<Animator>("Animator").value("enabled", &Animator::setEnabled).custom("clips", setClips);

  types.add<TouchAxisButton>("TouchAxisButton")
      .value("enabled", &TouchAxisButton::setEnabled)
      .value("axisName", &TouchAxisButton::setAxisName)
      .value("axisValue", &TouchAxisButton::setAxisValue);
}

}  // namespace bb
