#pragma once
// The element library of the open project, published for the whole process.
// A project publishes its library when it is created and withdraws it when
// it ends; every tree entry made meanwhile refers to it.
namespace kairon {

class TElementLibrary;

// The published library, or nullptr before any was published.
TElementLibrary* ElementLibrary();
// Publishes Library (nullptr: none) in place of whatever was published.
void SetElementLibrary(TElementLibrary* library);
// Publishes Library for one more holder. Library stays published until
// every holder has released it, unless another library is set or held in
// the meantime; releasing a library that is no longer published does
// nothing. A library that SetElementLibrary published counts as held once.
void HoldElementLibrary(TElementLibrary* library);
void ReleaseElementLibrary(TElementLibrary* library);

}  // namespace kairon
