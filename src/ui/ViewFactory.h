#pragma once
// The one view registry of the game. A key's view is made once, on its first request: a
// view of the key's class already in the scene (inactive ones too) is taken as it is, else
// the key's template is instantiated (without a parent; PopupMediator places it). The same
// instance then serves the key for the rest of the run, unless its object is destroyed.

#include <map>

#include "engine/scene/Handle.h"
#include "ui/ViewRegistry.h"

namespace engine {
class GameObject;
}

class ViewFactory : public ViewRegistry {
 public:
  void AddView(PanelKeys name, BasedView* view) override;
  void AddViewDef(PanelKeys name, ViewType type) override;
  void AddViewDef(PanelKeys name, ViewType type, std::string templatePath) override;
  void AddViewDef(PanelKeys name, ViewType type, ViewDefinition::TemplateObject templateObject) override;
  using ViewRegistry::AddViewDef;

  // Null, with a warning, for a key without a definition or without a usable template.
  BasedView* GetView(PanelKeys name);
  // The cached instance only; never creates one.
  BasedView* CheckView(PanelKeys name) const;
  void RemoveView(PanelKeys name);

  const ViewDefinition* GetViewDef(PanelKeys name) const;

  // Where existing views are looked for: this object and its descendants, or every root
  // of the scene when none is set (the game's screens hang under the canvas, a root of its
  // own beside the application object).
  engine::GameObject* contextView = nullptr;

 private:
  BasedView* FindInScene(const ViewDefinition& definition) const;
  BasedView* Create(const ViewDefinition& definition) const;

  std::map<PanelKeys, engine::Ref<BasedView>> _views;
  std::map<PanelKeys, ViewDefinition> _viewDefs;
};
