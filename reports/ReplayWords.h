#pragma once
// The words that replay captured template text over a list. The reporter
// defines them, and report vocabularies reuse them under the same names.
namespace kairon {

class TInterpreter;

// ( stream list -- ) replays the text once unless the list is at its end.
void DoListItemWord(TInterpreter& in);
// ( list -- )
void FetchFirstWord(TInterpreter& in);
// ( list -- )
void FetchNextWord(TInterpreter& in);
// ( stream list -- ) replays the text while the list is not at its end; a
// round that does not move the list on ends the block.
void DoUntilEOLWord(TInterpreter& in);

}  // namespace kairon
