#pragma once
// The element library of the open project, published for the whole process.
// A project publishes its library when it is created; every tree entry made
// afterwards refers to it.
namespace kairon {

class TElementLibrary;

// The published library, or nullptr before any was published.
TElementLibrary* ElementLibrary();
void SetElementLibrary(TElementLibrary* library);

}  // namespace kairon
