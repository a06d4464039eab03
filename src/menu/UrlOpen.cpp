/*
 * Passes the address from the control to the platform unchanged.
 */
#include "menu/UrlOpen.h"

#include "platform/content/Methods.h"
#include "platform/services/Application.h"

void UrlOpen::OpenUrl(std::string Url) { Application::OpenURL(Url); }

void UrlOpen::methods(Methods& m) { m("OpenUrl", &UrlOpen::OpenUrl); }
