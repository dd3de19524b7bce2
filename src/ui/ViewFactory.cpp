/*
 * Resolves a panel key to its view. GetView tries the cache, then the scene, then the key's
 * template, and caches what the last two yield, so later calls stop at the first step. Unless
 * AddView has already filled the cache, the key's definition must be registered before the
 * request, because it carries the class to search for.
 */
#include "ui/ViewFactory.h"

#include "core/BasedView.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

void ViewFactory::AddView(PanelKeys name, BasedView* view) {
  // A null view clears the key's entry, just as RemoveView does.
  if (!view) {
    _views.erase(name);
    return;
  }
  _views[name] = view->RefTo(view);
}

void ViewFactory::AddViewDef(PanelKeys name, ViewType type) {
  // ViewDefinition has no default constructor, so operator[] would not compile here. A view
  // already cached under the key stays in use.
  _viewDefs.insert_or_assign(name, ViewDefinition(name, std::move(type)));
}

void ViewFactory::AddViewDef(PanelKeys name, ViewType type, std::string templatePath) {
  _viewDefs.insert_or_assign(name, ViewDefinition(name, std::move(type), std::move(templatePath)));
}

void ViewFactory::AddViewDef(PanelKeys name, ViewType type, ViewDefinition::TemplateObject templateObject) {
  _viewDefs.insert_or_assign(name, ViewDefinition(name, std::move(type), std::move(templateObject)));
}

const ViewDefinition* ViewFactory::GetViewDef(PanelKeys name) const {
  auto it = _viewDefs.find(name);
  return it == _viewDefs.end() ? nullptr : &it->second;
}

BasedView* ViewFactory::CheckView(PanelKeys name) const {
  auto it = _views.find(name);
  // An entry can outlast its object; the reference then gives null, and GetView goes on to find or
  // build another.
  return it == _views.end() ? nullptr : it->second.get();
}

void ViewFactory::RemoveView(PanelKeys name) { _views.erase(name); }

BasedView* ViewFactory::GetView(PanelKeys name) {
  if (BasedView* cached = CheckView(name)) return cached;

  const ViewDefinition* definition = GetViewDef(name);
  if (!definition) {
    engine::Log::Warning("Not found ViewDefinition " + PanelKeyName(name));
    return nullptr;
  }
  BasedView* view = FindInScene(*definition);
  if (!view) view = Create(*definition);
  if (!view) return nullptr;
  AddView(name, view);
  return view;
}

BasedView* ViewFactory::FindInScene(const ViewDefinition& definition) const {
  // With contextView set, the rest of the scene is not searched, even when nothing is found under
  // it.
  if (contextView) return definition.type().findIn(*contextView);
  engine::Scene* scene = engine::Scene::Current();
  if (!scene) return nullptr;
  for (engine::Transform* root : scene->roots()) {
    // A root already being destroyed would hand out a view that is about to vanish.
    if (root->gameObject().IsDestroying()) continue;
    if (BasedView* view = definition.type().findIn(root->gameObject())) return view;
  }
  return nullptr;
}

BasedView* ViewFactory::Create(const ViewDefinition& definition) const {
  const std::string key = PanelKeyName(definition.name());
  engine::GameObject* object = nullptr;
  if (auto builder = definition.templateObject()) {
    object = builder(nullptr);
  } else if (auto path = definition.templatePath(); path && engine::Resources::HasTemplate(*path)) {
    object = engine::Resources::Instantiate(*path, nullptr);
  }
  if (!object) {
    engine::Log::Warning("[ViewFactory] no template for view " + key);
    return nullptr;
  }
  BasedView* view = definition.type().findIn(*object);
  if (!view) {
    // A template without the view would leave an orphan on screen every time it is asked for.
    engine::Log::Warning("[ViewFactory] the template of " + key + " has no " + definition.type().name);
    engine::GameObject::Destroy(object);
  }
  // Null after a mismatch, so GetView caches nothing and the next request tries again.
  return view;
}
