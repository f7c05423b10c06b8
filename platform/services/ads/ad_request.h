#pragma once
// One ad request: optional test devices and targeting keywords, built with AdRequest::Builder.

#include <string>
#include <vector>

namespace engine::ads {

/// What an ad object asks the network for; immutable once built.
class AdRequest {
  public:
    /// Collects the optional parts of a request.
    class Builder {
      public:
        /// Serve test ads when this device id is the device's own.
        Builder& addTestDevice(std::string deviceId);
        /// Prefer creatives whose kind ("level", "costume") or name matches (case-insensitive).
        Builder& addKeyword(std::string keyword);
        /// The request as collected so far.
        AdRequest build() const;

      private:
        std::vector<std::string> testDevices_;
        std::vector<std::string> keywords_;
    };

    /// A request with no test device and no keyword.
    AdRequest() = default;

    /// Registered test-device ids, in the order added.
    const std::vector<std::string>& testDevices() const { return testDevices_; }
    /// Targeting keywords, in the order added.
    const std::vector<std::string>& keywords() const { return keywords_; }

  private:
    std::vector<std::string> testDevices_;
    std::vector<std::string> keywords_;
};

}  // namespace engine::ads
