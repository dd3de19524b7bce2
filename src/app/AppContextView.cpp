/*
 * Creates the application context once, then launches it; later awakenings return early.
 */
#include "app/AppContextView.h"

void AppContextView::Awake() {
  if (_context) return;
  _context = zub::Context::Create<AppContext>(zub::ContextStartupFlags::ManualLaunch);
  _context->Launch();
}
