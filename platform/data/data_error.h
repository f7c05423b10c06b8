#pragma once

#include <stdexcept>
#include <string>

namespace engine {

/// Bad scene, prefab or data file: the message names the file and the place in it.
class DataError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
