#pragma once
// A content asset: one JSON file under content/, named by its file name, found by its path.

#include <string>

#include "platform/core/Object.h"

namespace platform {

class Asset : public Object {
public:
    const std::string& name() const override { return _name; }
    // The path under content/ without ".json", with '/' separators: "configs/GameConfig".
    const std::string& path() const { return _path; }
    std::string TypeName() const override { return _typeName; }

private:
    friend class AssetDatabase;
    std::string _name;
    std::string _path;
    std::string _typeName;
};

}  // namespace platform
