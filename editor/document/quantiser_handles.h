#pragma once
// Owning handles for libimagequant's objects, so that every way out of a
// quantisation releases them.

#include <libimagequant.h>
#include <memory>

namespace kv {

struct QuantiserAttrFree {
    void operator()(liq_attr* attr) const { liq_attr_destroy(attr); }
};
struct QuantiserHistogramFree {
    void operator()(liq_histogram* histogram) const { liq_histogram_destroy(histogram); }
};
struct QuantiserResultFree {
    void operator()(liq_result* result) const { liq_result_destroy(result); }
};
struct QuantiserImageFree {
    void operator()(liq_image* image) const { liq_image_destroy(image); }
};

using QuantiserAttr = std::unique_ptr<liq_attr, QuantiserAttrFree>;
using QuantiserHistogram = std::unique_ptr<liq_histogram, QuantiserHistogramFree>;
using QuantiserResult = std::unique_ptr<liq_result, QuantiserResultFree>;
using QuantiserImage = std::unique_ptr<liq_image, QuantiserImageFree>;

} // namespace kv
