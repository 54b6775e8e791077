#pragma once
// A message catalogue made in memory for the lifetime of the object: text k
// reads "message k" unless a test sets it, so that tests see which message
// was used without depending on a translation.

#include "message_catalogue.h"

#include <string>
#include <vector>

namespace kv::test {

class FakeCatalogue {
  public:
    FakeCatalogue() : texts_(kCatalogueMessageCount + 1), previous_(Catalogue) {
        for (int k = 1; k <= kCatalogueMessageCount; ++k) {
            texts_[static_cast<size_t>(k)] = "message " + std::to_string(k);
        }
        point();
        Catalogue = &catalogue_;
    }
    ~FakeCatalogue() { Catalogue = previous_; }
    FakeCatalogue(const FakeCatalogue&) = delete;
    FakeCatalogue& operator=(const FakeCatalogue&) = delete;

    void set(int number, std::string text) {
        texts_[static_cast<size_t>(number)] = std::move(text);
        point();
    }

  private:
    void point() {
        for (size_t k = 0; k < texts_.size(); ++k) {
            catalogue_.texts[k] = texts_[k].data();
        }
    }

    std::vector<std::string> texts_;
    MessageCatalogue catalogue_{};
    MessageCatalogue* previous_;
};

} // namespace kv::test
