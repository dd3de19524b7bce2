/*
 * Gives a configuration the binders of its context, each fetched through one check that the
 * context is set.
 */
#include "core/ConfigurationSupport.h"

#include <stdexcept>
#include <typeinfo>

zub::Context& ConfigurationSupport::RequireContext() const {
  // typeid(*this) yields the dynamic type, so the message names the derived configuration.
  if (!context) throw std::logic_error(zub::ShortTypeName(typeid(*this)) + ": no context set before DoConfig");
  return *context;
}

zub::InjectionBinder& ConfigurationSupport::injectionBinder() const { return RequireContext().GetInjectionBinder(); }

zub::MediationBinder& ConfigurationSupport::mediationBinder() const { return RequireContext().GetMediationBinder(); }

zub::CommandBinder& ConfigurationSupport::commandBinder() const { return RequireContext().GetCommandBinder(); }
