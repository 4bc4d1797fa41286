#pragma once
// Where the configuration manager gets a table's text: asked with the table's asset key, it
// calls `done` once, now or on a later frame, with the text or with nullptr when the table
// could not be loaded. The game wires it to the asset system; FileConfigTextLoader reads the
// authored files directly.
#include <functional>
#include <string>

namespace mc {

using ConfigTextLoader =
    std::function<void(const std::string& key, std::function<void(const std::string* text)> done)>;

}  // namespace mc
