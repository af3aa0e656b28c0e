#pragma once

#include <memory>
#include <string_view>

namespace fw {

// A picture from the program's embedded resources. A resource "Name" is
// looked up as ":/pictures/Name.png", with ":/pictures/Name@2x.png" as its
// variant for high-resolution screens.
class Picture {
public:
    // Loads the picture; nullptr when the resource does not exist.
    static std::shared_ptr<Picture> fromResource(std::string_view name);

    ~Picture();
    int width() const;    // in device-independent pixels
    int height() const;

    struct Data;
    const Data& data() const { return *data_; }

    explicit Picture(std::unique_ptr<Data> data);

private:
    std::unique_ptr<Data> data_;
};

} // namespace fw
