#include "obj_parser.h"
#include "obj_text.h"

namespace {

// "Ka", "Kd" and "Ks" take exactly three fields; with any other count (such
// as the "spectral" and "xyz" forms) the statement is left out and the colour
// keeps its value. Three fields that do not all convert make the text
// malformed.
bool readColour(const std::string& line, objl::Vector3& colour) {
    const std::vector<std::string> fields = splitOn(lineRemainder(line), " ");
    if (fields.size() != 3) return true;
    const std::optional<std::vector<float>> values = parseFloats(fields, 3);
    if (!values) return false;
    colour = {(*values)[0], (*values)[1], (*values)[2]};
    return true;
}

template <typename Number>
bool readNumber(std::optional<Number> value, Number& number) {
    if (!value) return false;
    number = *value;
    return true;
}

// False when a number of the line does not convert.
bool readMaterialLine(const std::string& line, objl::Material& material) {
    const std::string token = leadingToken(line);
    if (token == "Ka") return readColour(line, material.ambient);
    if (token == "Kd") return readColour(line, material.diffuse);
    if (token == "Ks") return readColour(line, material.specular);
    if (token == "Ns") return readNumber(parseFloat(lineRemainder(line)), material.specularExponent);
    if (token == "Ni") return readNumber(parseFloat(lineRemainder(line)), material.opticalDensity);
    if (token == "d") return readNumber(parseFloat(lineRemainder(line)), material.dissolve);
    if (token == "illum") return readNumber(parseInt(lineRemainder(line)), material.illumination);
    if (token == "map_Ka") material.ambientMap = lineRemainder(line);
    if (token == "map_Kd") material.diffuseMap = lineRemainder(line);
    if (token == "map_Ks") material.specularMap = lineRemainder(line);
    if (token == "map_Ns") material.specularExponentMap = lineRemainder(line);
    if (token == "map_d") material.dissolveMap = lineRemainder(line);
    if (token == "map_Bump" || token == "map_bump" || token == "bump") material.bumpMap = lineRemainder(line);
    return true;
}

}  // namespace

// MTL lines keep their carriage returns: names are trimmed of them, map file
// names are not. A malformed text (see parseFloat) appends no material.
bool ObjParser::loadMaterialsText(std::string_view mtlText) {
    std::vector<objl::Material> read;
    objl::Material material;
    bool listening = false;
    const bool wellFormed = forEachLine(mtlText, [&](std::string_view text) {
        const std::string line(text);
        if (leadingToken(line) == "newmtl") {
            if (listening) {
                read.push_back(material);
                material = {};
            }
            listening = true;
            material.name = line.size() < 8 ? "none" : trimLineBreaks(lineRemainder(line));
        }
        return readMaterialLine(line, material);
    });
    if (!wellFormed) return false;
    read.push_back(material);
    materials.insert(materials.end(), read.begin(), read.end());
    return true;
}
