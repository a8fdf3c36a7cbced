/*
 * Walks from an object up to its root and combines the enabled groups it meets: two alphas of 0.5
 * give 0.25, and one false flag decides.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

CanvasGroup::Effect CanvasGroup::EffectOn(const GameObject& object) {
  Effect effect;
  for (const GameObject* o = &object; o; o = o->ParentObject()) {
    const CanvasGroup* group = o->GetComponent<CanvasGroup>();
    if (!group || !group->enabled()) continue;
    effect.alpha *= group->alpha;
    effect.interactable = effect.interactable && group->interactable;
    effect.blocksRaycasts = effect.blocksRaycasts && group->blocksRaycasts;
  }
  return effect;
}

}  // namespace engine
