/*
 * Tests ObjParser on OBJ and MTL text, loaded from embedded resources through loadModel or from
 * strings through loadModelText and loadMaterialsText. Each test fills its own parser while
 * standard output is captured, so the progress text can be compared byte for byte, then checks the
 * public meshes, vertices, indices and materials. The parameterized suites list mesh naming cases,
 * malformed inputs that must reject a whole model, carriage-return placements, and number fields
 * that must convert the same way in OBJ positions and MTL statements. Repeated loads on one parser
 * replace its meshes, vertices and indices but add to its materials, and a rejected load leaves
 * the materials as they were before it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "fixture_ids.h"
#include "obj_parser.h"
#include "platform.h"

namespace {

// The result of one load together with everything written to standard output during it.
struct Loaded {
    bool result;
    std::string output;
};

// Standard output is captured around the load so the progress text can be compared and does not
// reach the test log; each CaptureStdout is paired with GetCapturedStdout before returning. An
// omitted MTL text is passed as an empty view.
Loaded loadText(ObjParser& parser, std::string_view obj, std::string_view mtl = {}) {
    testing::internal::CaptureStdout();
    const bool result = parser.loadModelText(obj, mtl);
    return {result, testing::internal::GetCapturedStdout()};
}

// EXPECT_FLOAT_EQ allows a few units in the last place, so a value parsed from decimal text such
// as 0.7765 matches the float literal written in the test.
void expectVector(objl::Vector3 v, objl::Vector3 expected) {
    EXPECT_FLOAT_EQ(v.x, expected.x);
    EXPECT_FLOAT_EQ(v.y, expected.y);
    EXPECT_FLOAT_EQ(v.z, expected.z);
}

// Every field; numbers to float precision, the text parsed from decimals.
void expectMaterial(const objl::Material& m, const objl::Material& expected) {
    EXPECT_EQ(m.name, expected.name);
    expectVector(m.ambient, expected.ambient);
    expectVector(m.diffuse, expected.diffuse);
    expectVector(m.specular, expected.specular);
    EXPECT_FLOAT_EQ(m.specularExponent, expected.specularExponent);
    EXPECT_FLOAT_EQ(m.opticalDensity, expected.opticalDensity);
    EXPECT_FLOAT_EQ(m.dissolve, expected.dissolve);
    EXPECT_EQ(m.illumination, expected.illumination);
    EXPECT_EQ(m.ambientMap, expected.ambientMap);
    EXPECT_EQ(m.diffuseMap, expected.diffuseMap);
    EXPECT_EQ(m.specularMap, expected.specularMap);
    EXPECT_EQ(m.specularExponentMap, expected.specularExponentMap);
    EXPECT_EQ(m.dissolveMap, expected.dissolveMap);
    EXPECT_EQ(m.bumpMap, expected.bumpMap);
}

// The rectangle resource holds one named object; the flat parser.vertices and parser.indices must
// mirror that single mesh.
TEST(RectangleModelTest, OneMeshOfTwoTriangles) {
    ObjParser parser;
    // The progress text is captured only so it is not printed; its bytes are checked in
    // ProgressTextBytes.
    testing::internal::CaptureStdout();
    ASSERT_TRUE(parser.loadModel(kRectangleObj, kRectangleMtl));
    testing::internal::GetCapturedStdout();

    ASSERT_EQ(parser.meshes.size(), 1u);
    const objl::Mesh& mesh = parser.meshes[0];
    EXPECT_EQ(mesh.name, "Plane001");
    ASSERT_EQ(mesh.vertices.size(), 6u);
    // Every face corner becomes its own vertex: the two triangles give six vertices and indices 0
    // to 5, although the progress text counts only four positions.
    EXPECT_EQ(mesh.indices, (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(parser.indices, mesh.indices);
    ASSERT_EQ(parser.vertices.size(), mesh.vertices.size());
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        EXPECT_TRUE(parser.vertices[i].position == mesh.vertices[i].position) << i;
    }

    const objl::Vertex& first = mesh.vertices[0];
    expectVector(first.position, {-1, 1, 0});
    EXPECT_EQ(first.texCoord.x, 0.0f);
    EXPECT_EQ(first.texCoord.y, 1.0f);
    expectVector(first.normal, {0, 0, 1});
    // The normal's y must keep the sign of a negative zero, which EXPECT_FLOAT_EQ alone cannot
    // tell apart from +0.
    EXPECT_TRUE(std::signbit(first.normal.y));
    expectVector(mesh.vertices[3].position, {1, -1, 0});
    EXPECT_TRUE(std::signbit(mesh.vertices[3].position.z));

    // Fields not set here keep objl::Material's defaults, and the parsed material must hold those
    // same defaults.
    objl::Material material;
    material.name = "wire_198225087";
    material.ambient = material.diffuse = {0.7765f, 0.8824f, 0.3412f};
    material.specular = {0.35f, 0.35f, 0.35f};
    material.specularExponent = 32;
    material.dissolve = 1;
    material.illumination = 2;
    expectMaterial(mesh.material, material);
    ASSERT_EQ(parser.materials.size(), 1u);
}

// The bytes are a leading newline, then progress lines that each start with a carriage return so
// they overwrite one another, and a closing newline. The counts are positions, texture coordinates
// and normals read so far; triangles is 0 because no face has been read when each line is written.
TEST(RectangleModelTest, ProgressTextBytes) {
    ObjParser parser;
    testing::internal::CaptureStdout();
    parser.loadModel(kRectangleObj, kRectangleMtl);
    const std::string progress = "\r- Plane001\t| vertices > 4\t| texcoords > 4\t| normals > 1\t| triangles > 0";
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "\n" + progress + "\n" + progress + progress + "\t| material: wire_198225087" + "\n");
}

// Both resources must keep CRLF line endings, with every newline preceded by a carriage return, so
// the other rectangle tests really exercise carriage-return handling.
TEST(RectangleModelTest, ResourcesKeepTheirCarriageReturns) {
    for (const int id : {kRectangleObj, kRectangleMtl}) {
        const std::string_view text = platform::textResource(id);
        ASSERT_NE(text.data(), nullptr) << id;
        ASSERT_GT(text.size(), 2u) << id;
        EXPECT_EQ(text.substr(text.size() - 2), "\r\n") << id;
        for (std::size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1)) {
            EXPECT_EQ(text[at - 1], '\r') << id << " at " << at;
        }
    }
    // The MTL resource indents statements with a tab, so the material reader has to accept a
    // leading tab before the keyword.
    EXPECT_NE(platform::textResource(kRectangleMtl).find("\r\n\tNs 32\r\n"), std::string_view::npos);
}

// With no face there is no mesh, so the load gives false, yet the progress lines and the closing
// newline are still written.
TEST(ObjParserTest, ProgressEveryThousandLinesAndAfterGroupLines) {
    std::string obj = "o big\n";
    for (int i = 0; i < 1500; ++i) obj += "v 1 2 3\n";
    ObjParser parser;
    const Loaded loaded = loadText(parser, obj);
    EXPECT_FALSE(loaded.result);
    // After the "o" line the counter restarts: lines 1 and 1001 after it.
    EXPECT_EQ(loaded.output,
              "\n\r- big\t| vertices > 0\t| texcoords > 0\t| normals > 0\t| triangles > 0"
              "\r- big\t| vertices > 1000\t| texcoords > 0\t| normals > 0\t| triangles > 0\n");
}

// The progress text counts the current mesh's vertices over three (here 994
// quadrilaterals: 3976 corners, 1325 triangles, though the faces were cut into
// 1988) and names the last "usemtl" name read so far.
TEST(ObjParserTest, ProgressCountsTrianglesAndNamesTheLastMaterial) {
    std::string obj = "o big\nusemtl first\nusemtl second\nv 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvn 0 0 1\nvt 0 0\n";
    // Each face line has four corners and is cut into two triangles; the six value lines plus 994
    // faces make up the 1000 lines after "usemtl second".
    for (int i = 0; i < 1000; ++i) obj += "f 1 2 3 4\n";
    ObjParser parser;
    const Loaded loaded = loadText(parser, obj);
    ASSERT_TRUE(loaded.result);
    const std::string zero = "\r- big\t| vertices > 0\t| texcoords > 0\t| normals > 0\t| triangles > 0";
    // Written after the "o" line, after each "usemtl" line, and 1000 lines
    // after the last of them: before the 995th quadrilateral.
    EXPECT_EQ(loaded.output, "\n" + zero + zero + "\t| material: first" + zero + "\t| material: second" +
                                 "\r- big\t| vertices > 4\t| texcoords > 1\t| normals > 1\t| triangles > 1325"
                                 "\t| material: second\n");
}

// An "o" line without a name writes no progress line, leaving only the two newlines, and the mesh
// it opens has an empty name.
TEST(ObjParserTest, ObjectWithoutNameWritesNoProgress) {
    ObjParser parser;
    const Loaded loaded = loadText(parser, "o\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    ASSERT_TRUE(loaded.result);
    EXPECT_EQ(loaded.output, "\n\n");
    ASSERT_EQ(parser.meshes.size(), 1u);
    EXPECT_EQ(parser.meshes[0].name, "");
}

// A case label, OBJ text appended after three positions, and the expected mesh names in the order
// the meshes are closed.
struct NamingCase {
    const char* name;
    const char* obj;
    std::vector<std::string> meshNames;
};

// gtest prints the case by its label instead of dumping the struct's bytes.
void PrintTo(const NamingCase& namingCase, std::ostream* out) { *out << namingCase.name; }

class MeshNamingTest : public testing::TestWithParam<NamingCase> {};

// Indices count corners within each mesh, not positions: even "f 3 2 1" gives the indices 0, 1, 2,
// so every mesh here must hold exactly {0, 1, 2}.
TEST_P(MeshNamingTest, MeshesInTheOrderClosed) {
    ObjParser parser;
    const std::string triangle = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
    ASSERT_TRUE(loadText(parser, triangle + GetParam().obj).result);
    std::vector<std::string> names;
    for (const objl::Mesh& mesh : parser.meshes) names.push_back(mesh.name);
    EXPECT_EQ(names, GetParam().meshNames);
    for (const objl::Mesh& mesh : parser.meshes) EXPECT_EQ(mesh.indices, (std::vector<std::uint32_t>{0, 1, 2}));
}

// Cases without their own comment: a "usemtl" before any face closes no mesh, and a mesh opened by
// no "o" or "g" line has an empty name; a "usemtl" after the last face closes that mesh under a
// numbered name, which leaves nothing for the end of the text to close. The lambda names each
// instance after its label.
INSTANTIATE_TEST_SUITE_P(
    Texts, MeshNamingTest,
    testing::Values(
        // Meshes closed by "usemtl" take the first free number from 2; the
        // one closed at the end keeps the plain name.
        NamingCase{"Usemtl", "o part\nusemtl a\nf 1 2 3\nusemtl b\nf 1 2 3\nusemtl c\nf 3 2 1\n",
                   {"part_2", "part_3", "part"}},
        NamingCase{"UsemtlBeforeAnyFace", "usemtl a\nusemtl b\nf 1 2 3\n", {""}},
        NamingCase{"UsemtlAfterTheLastFace", "g a\nf 1 2 3\nusemtl x\n", {"a_2"}},
        // "gear" begins with 'g': a group line. Before any geometry it names
        // the mesh "unnamed"; after geometry the rest of the line names it.
        NamingCase{"GroupLines", "gear x\nf 1 2 3\ngear wheel two\nf 1 2 3\ng third\nf 1 2 3\n",
                   {"unnamed", "wheel two", "third"}},
        NamingCase{"GroupLineWithoutGeometry", "g a\ng b\nf 1 2 3\n", {"b"}},
        // Without geometry, a group line whose word is not "o" or "g" names
        // the mesh "unnamed" also after the first group line.
        NamingCase{"UnnamedAfterAnEmptyGroup", "g a\ngear x\nf 1 2 3\n", {"unnamed"}},
        // The number is the first one whose name no closed mesh has, whatever
        // the count of meshes closed so far.
        NamingCase{"SuffixSkipsNamesTaken",
                   "g part_2\nf 1 2 3\ng part\nf 1 2 3\nusemtl a\nf 1 2 3\nusemtl b\nf 1 2 3\n",
                   {"part_2", "part_3", "part_4", "part"}},
        NamingCase{"SuffixFillsAGap", "g x_3\nf 1 2 3\ng x\nf 1 2 3\nusemtl a\nf 1 2 3\nusemtl b\nf 1 2 3\n",
                   {"x_3", "x_2", "x_4", "x"}}),
    [](const testing::TestParamInfo<NamingCase>& info) { return std::string(info.param.name); });

TEST(ObjParserTest, MaterialsPairWithMeshesByPosition) {
    // The first "usemtl" name goes to the first mesh closed, and so on; the
    // name "a" precedes the second mesh's faces but pairs with the first.
    const char* obj =
        "mtllib x.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\n"
        "g one\nf 1 2 3\nusemtl a\ng two\nf 1 2 3\nusemtl missing\nusemtl b\n";
    // Only "a" and "b" are defined; "missing" names no material.
    const char* mtl = "newmtl a\nKd 1 0 0\nnewmtl b\nKd 0 1 0\n";
    ObjParser parser;
    ASSERT_TRUE(loadText(parser, obj, mtl).result);
    ASSERT_EQ(parser.meshes.size(), 2u);
    EXPECT_EQ(parser.meshes[0].material.name, "a");
    // The second mesh pairs with "missing", which matches nothing, so it gets a material with an
    // empty name.
    EXPECT_EQ(parser.meshes[1].material.name, "");
    // Names beyond the meshes ("b" here) pair with nothing.
}

// Both "mtllib" lines read the same MTL text, the second argument, and each reading appends its
// two materials.
TEST(ObjParserTest, EveryMtllibLineReadsTheMaterialsAgain) {
    const char* obj = "mtllib a.mtl\nmtllib b.mtl\nusemtl red\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
    ObjParser parser;
    ASSERT_TRUE(loadText(parser, obj, "newmtl red\nNs 5\nnewmtl red\nNs 7\n").result);
    // Two readings of two "newmtl" statements give four materials, two of them named "red".
    ASSERT_EQ(parser.materials.size(), 4u);
    // Among the duplicate names the first "red", with Ns 5, is the one given to the mesh.
    EXPECT_EQ(parser.meshes[0].material.specularExponent, 5.0f);
}

// Worked trace: before the first face there are four positions, two texture coordinates and two
// normals. So -3/-2/-1 names position 2 (0,0,0), coordinate 1 (0.5) and normal 2 (1,0,0), and
// -1/-1/-2 names position 4, coordinate 2 and normal 1. After "v 7 7 7", -1 names that new fifth
// position.
TEST(ObjParserTest, NegativeIndicesCountBackFromTheLastValueRead) {
    const char* obj =
        "v 9 9 9\nv 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0.5 0.5\nvt 0.25 0.75\nvn 0 0 1\nvn 1 0 0\n"
        "f -3/-2/-1 -2/-1/-1 -1/-1/-2\nv 7 7 7\nf -1//1 -2//2 -3//2\n";
    ObjParser parser;
    ASSERT_TRUE(loadText(parser, obj).result);
    const auto& v = parser.vertices;
    ASSERT_EQ(v.size(), 6u);
    expectVector(v[0].position, {0, 0, 0});
    EXPECT_EQ(v[0].texCoord.x, 0.5f);
    expectVector(v[0].normal, {1, 0, 0});
    expectVector(v[2].position, {0, 1, 0});
    EXPECT_EQ(v[2].texCoord.y, 0.75f);
    expectVector(v[2].normal, {0, 0, 1});
    expectVector(v[3].position, {7, 7, 7});
    EXPECT_EQ(v[3].texCoord.x, 0.0f);
    expectVector(v[3].normal, {0, 0, 1});
}

// No corner has a normal, so each gets the face normal. For corners (0,0,0), (1,0,0), (0,1,0), the
// product of the edges (1,0,0)×(0,1,0) is (0,0,1), and the expected value points the opposite way.
// "f 1 2 3" gives no texture index, so the coordinate stays zero although a "vt" was read.
TEST(ObjParserTest, FacesWithoutNormalsGetTheFaceNormal) {
    ObjParser parser;
    ASSERT_TRUE(loadText(parser, "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 1 1\nf 1 2 3\n").result);
    for (const objl::Vertex& corner : parser.vertices) {
        expectVector(corner.normal, {0, 0, -1});
        EXPECT_EQ(corner.texCoord.x, 0.0f);
        EXPECT_EQ(corner.texCoord.y, 0.0f);
    }
}

// The second corner has no normal, so the normal given for the others is dropped. The face normal
// is not normalized: the edges (2,0,0) and (0,2,0) give a length of 4, hence (0,0,-4).
TEST(ObjParserTest, OneCornerWithoutNormalGivesTheWholeFaceTheFaceNormal) {
    ObjParser parser;
    ASSERT_TRUE(loadText(parser, "v 0 0 0\nv 2 0 0\nv 0 2 0\nvt 1 1\nvn 1 0 0\nf 1//1 2/1 3//1\n").result);
    for (const objl::Vertex& corner : parser.vertices) expectVector(corner.normal, {0, 0, -4});
    // The texture coordinate of the corner without a normal is still kept.
    EXPECT_EQ(parser.vertices[1].texCoord.x, 1.0f);
}

// The triangle takes vertices 0 to 2 and the square's corners become 3 to 6. The square is cut
// into (3,4,6) and (4,5,6), so seven vertices and nine indices.
TEST(ObjParserTest, PolygonFacesAreCutIntoTriangles) {
    ObjParser parser;
    ASSERT_TRUE(loadText(parser, "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvn 0 0 1\nf 1//1 2//1 3//1\nf 1//1 2//1 3//1 4//1\n").result);
    EXPECT_EQ(parser.indices, (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 6, 4, 5, 6}));
    EXPECT_EQ(parser.vertices.size(), 7u);
}

// Faces of one or two corners become vertices but no triangle. Without a
// normal in the file they cannot have a face normal: theirs is zero.
TEST(ObjParserTest, FacesOfFewerThanThreeCorners) {
    ObjParser parser;
    ASSERT_TRUE(loadText(parser, "v 0 0 0\nv 1 0 0\nvn 0 1 0\nf 1//1 2//1\nf 1 2\n").result);
    // With no triangle there is no mesh, but the corners are still stored as vertices.
    ASSERT_EQ(parser.meshes.size(), 0u);
    ASSERT_EQ(parser.vertices.size(), 4u);
    EXPECT_TRUE(parser.indices.empty());
    expectVector(parser.vertices[1].normal, {0, 1, 0});
    // Vertex 3 is the second corner of "f 1 2", which has no normal.
    expectVector(parser.vertices[3].normal, {0, 0, 0});
}

// An edge from -3e38 to 3e38 already measures 6e38, beyond the float maximum of about 3.4e38, so
// the face normal is set to zero instead of an infinite or NaN value.
TEST(ObjParserTest, AFaceNormalBeyondTheFloatRangeIsZero) {
    ObjParser parser;
    ASSERT_TRUE(loadText(parser, "v -3e38 0 0\nv 3e38 0 0\nv 0 3e38 0\nf 1 2 3\n").result);
    for (const objl::Vertex& corner : parser.vertices) expectVector(corner.normal, {0, 0, 0});
}

// Empty text, and text holding only a comment, a blank line, an "s" line and a position without
// any face, both give false.
TEST(ObjParserTest, NothingLoadedGivesFalse) {
    ObjParser parser;
    EXPECT_FALSE(loadText(parser, "").result);
    EXPECT_FALSE(loadText(parser, "# only\n\ns 1\nv 1 2 3\n").result);
    testing::internal::CaptureStdout();
    // A missing OBJ resource gives false, and only the leading newline is written.
    EXPECT_FALSE(parser.loadModel(kMissingResource, kRectangleMtl));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\n");
}

// A missing MTL resource still lets the model load, with one default nameless material that the
// mesh is given.
TEST(ObjParserTest, AMissingMaterialResourceGivesOneDefaultMaterial) {
    ObjParser parser;
    testing::internal::CaptureStdout();
    ASSERT_TRUE(parser.loadModel(kRectangleObj, kMissingResource));
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(parser.materials.size(), 1u);
    EXPECT_EQ(parser.materials[0].name, "");
    EXPECT_EQ(parser.meshes[0].material.name, "");
}

// The second load replaces the first load's two-face model with its own one-face model, while each
// load's "mtllib" appends a material, so there are two.
TEST(ObjParserTest, EachLoadReplacesTheModelButKeepsTheMaterials) {
    ObjParser parser;
    ASSERT_TRUE(loadText(parser, "mtllib m\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\nf 1 2 3\n", "newmtl m\n").result);
    ASSERT_TRUE(loadText(parser, "mtllib m\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", "newmtl m\n").result);
    EXPECT_EQ(parser.vertices.size(), 3u);
    EXPECT_EQ(parser.meshes.size(), 1u);
    EXPECT_EQ(parser.materials.size(), 2u);
}

// Malformed OBJ input rejects the whole model: loadModel gives false and
// the parser holds no mesh, vertex or index.
struct RejectedCase {
    const char* name;
    const char* obj;
};

class RejectedModelTest : public testing::TestWithParam<RejectedCase> {};

// A valid triangle precedes each bad line, so a rejection must also discard what was parsed before
// it. With no "o" or "g" line, only the leading newline is written.
TEST_P(RejectedModelTest, LoadsNothing) {
    ObjParser parser;
    const std::string valid = "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvn 0 0 1\nf 1/1/1 2/1/1 3/1/1\n";
    const Loaded loaded = loadText(parser, valid + GetParam().obj);
    EXPECT_FALSE(loaded.result);
    EXPECT_TRUE(parser.meshes.empty());
    EXPECT_TRUE(parser.vertices.empty());
    EXPECT_TRUE(parser.indices.empty());
    EXPECT_EQ(loaded.output, "\n");
}

// "IndexOfALaterValue" shows that an index can name only values read before its face line.
// "PositionTooSmall" rejects a value too small for a float, and "PositionDoubleBlank" and
// "EmptyCorner" show that two blanks leave an empty field.
INSTANTIATE_TEST_SUITE_P(
    MalformedInput, RejectedModelTest,
    testing::Values(RejectedCase{"PositionNotANumber", "v 1 x 3\n"}, RejectedCase{"PositionNaN", "v 1 nan 3\n"},
                    RejectedCase{"PositionInfinite", "v 1 2 inf\n"}, RejectedCase{"PositionOutOfRange", "v 1 2 1e39\n"},
                    RejectedCase{"PositionTooSmall", "v 1 2 1e-60\n"},
                    RejectedCase{"PositionDoubleBlank", "v 1  2 3\n"},
                    RejectedCase{"PositionTwoFields", "v 1 2\n"}, RejectedCase{"PositionNoField", "v\n"},
                    RejectedCase{"NormalTwoFields", "vn 1 2\n"}, RejectedCase{"TexCoordOneField", "vt 1\n"},
                    RejectedCase{"TexCoordNotANumber", "vt 1 -\n"}, RejectedCase{"IndexZero", "f 0 1 2\n"},
                    RejectedCase{"IndexPastTheEnd", "f 1 2 4\n"}, RejectedCase{"NegativeIndexTooFar", "f -4 1 2\n"},
                    RejectedCase{"TexCoordIndexPastTheEnd", "f 1/2 2/1 3/1\n"},
                    RejectedCase{"NormalIndexPastTheEnd", "f 1//2 2//1 3//1\n"},
                    RejectedCase{"IndexNotANumber", "f a b c\n"}, RejectedCase{"IndexOutOfRange", "f 1 2 99999999999\n"},
                    RejectedCase{"EmptyCorner", "f 1  2 3\n"}, RejectedCase{"FourParts", "f 1/1/1/1 2/1/1 3/1/1\n"},
                    RejectedCase{"EmptyPosition", "f /1/1 2/1/1 3/1/1\n"},
                    RejectedCase{"EmptyTexCoord", "f 1/ 2// 3/\n"},
                    RejectedCase{"EmptyNormalIsTwoParts", "f 1/1/ 2/1/ 3//\n"},
                    RejectedCase{"IndexOfALaterValue", "f 1 2 4\nv 5 5 5\n"}),
    [](const testing::TestParamInfo<RejectedCase>& info) { return std::string(info.param.name); });

// "m" was appended by the "mtllib" line before the bad position, and the rejection removes it
// again. "f 1 1 1" is valid, since one position may be repeated.
TEST(ObjParserTest, ARejectedModelKeepsTheMaterialsItHadBefore) {
    ObjParser parser;
    ASSERT_TRUE(parser.loadMaterialsText("newmtl earlier\n"));
    EXPECT_FALSE(loadText(parser, "mtllib m.mtl\nv 0 0 0\nf 1 1 1\nv x 0 0\n", "newmtl m\n").result);
    ASSERT_EQ(parser.materials.size(), 1u);
    EXPECT_EQ(parser.materials[0].name, "earlier");
}

TEST(ObjParserTest, TabsDoNotSeparateFields) {
    // "1\t2\t3" is one field, read as 1: the line has too few fields.
    ObjParser parser;
    EXPECT_FALSE(loadText(parser, "v 1\t2\t3\n").result);
}

// "\rx" erases the x, and "\r5" erases the 5, so the third position reads (0,1,0) rather than
// taking the digit.
TEST(ObjParserTest, ACarriageReturnGoesWithTheCharacterAfterIt) {
    ObjParser parser;
    ASSERT_TRUE(loadText(parser, "v 0 0 0\r\nv 1 0 0\rx\nv 0 1 0\r5\nf 1 2 3\r\n").result);
    expectVector(parser.vertices[2].position, {0, 1, 0});
}

// From the first carriage return on, each one is erased with the character
// after it; what follows stays in the line.
struct CarriageReturnCase {
    const char* name;
    std::string line;
    std::optional<objl::Vector3> position;  // none: the model is rejected
};

void PrintTo(const CarriageReturnCase& crCase, std::ostream* out) { *out << crCase.name; }

class CarriageReturnTest : public testing::TestWithParam<CarriageReturnCase> {};

// The face "f 1 1 1" after the line gives a mesh whenever the position was read, so the load
// succeeds exactly when the line is accepted.
TEST_P(CarriageReturnTest, PositionReadFromTheLine) {
    ObjParser parser;
    const Loaded loaded = loadText(parser, GetParam().line + "\nf 1 1 1\n");
    const std::optional<objl::Vector3>& position = GetParam().position;
    ASSERT_EQ(loaded.result, position.has_value());
    if (position) expectVector(parser.vertices[0].position, *position);
}

// Builds the long runs of carriage-return pairs used by the last two cases.
std::string repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

// Traces: "v 1 2\r 3 4" becomes "v 1 23 4"; in "v \r\r\r1 2 3 4" the first two erase each other
// and the third takes the 1, leaving "v 2 3 4". "v\r 1 2 3" becomes "v1 2 3", so no position is
// read and the face's index 1 names nothing. The last two cases check runs of 5000 pairs.
INSTANTIATE_TEST_SUITE_P(
    Lines, CarriageReturnTest,
    testing::Values(CarriageReturnCase{"AtTheEndOnlyItself", "v 1 2 3\r", objl::Vector3{1, 2, 3}},
                    CarriageReturnCase{"TheTextAfterStays", "v 1 2 3\rx4", objl::Vector3{1, 2, 34}},
                    CarriageReturnCase{"ABlankErasedJoinsFields", "v 1 2\r 3 4", objl::Vector3{1, 23, 4}},
                    CarriageReturnCase{"InTheKeyword", "v\rx 5 6 7", objl::Vector3{5, 6, 7}},
                    CarriageReturnCase{"AtTheStart", "\rvv 5 6 7", objl::Vector3{5, 6, 7}},
                    // The first goes with the second; erasing from the last would give 1, 3, 4.
                    CarriageReturnCase{"TwoInARow", "v 1\r\r 2 3 4", objl::Vector3{1, 2, 3}},
                    CarriageReturnCase{"ThreeInARow", "v \r\r\r1 2 3 4", objl::Vector3{2, 3, 4}},
                    CarriageReturnCase{"KeywordErased", "v\r 1 2 3", std::nullopt},
                    CarriageReturnCase{"ManyPairs", "v " + repeated("\r\r", 5000) + "7 8 9", objl::Vector3{7, 8, 9}},
                    CarriageReturnCase{"ManyWithTheirDigits", "v 1" + repeated("\r9", 5000) + " 2 3",
                                       objl::Vector3{1, 2, 3}}),
    [](const testing::TestParamInfo<CarriageReturnCase>& info) { return std::string(info.param.name); });

// A corner given by its position alone ("p" or "p//n") has the texture
// coordinate (0, 0), whatever the corner before it had.
TEST(ObjParserTest, ACornerWithoutTextureCoordinateHasZero) {
    ObjParser parser;
    ASSERT_TRUE(loadText(parser, "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0.5 0.25\nvn 0 0 1\n"
                                 "f 1/1 2 3/1\nf 1/1/1 2//1 3/1/1\n").result);
    ASSERT_EQ(parser.vertices.size(), 6u);
    // Corners 1 ("2") and 4 ("2//1") give no texture index.
    for (const int corner : {1, 4}) {
        EXPECT_EQ(parser.vertices[corner].texCoord.x, 0.0f) << corner;
        EXPECT_EQ(parser.vertices[corner].texCoord.y, 0.0f) << corner;
    }
    for (const int corner : {0, 2, 3, 5}) {
        EXPECT_EQ(parser.vertices[corner].texCoord.x, 0.5f) << corner;
        EXPECT_EQ(parser.vertices[corner].texCoord.y, 0.25f) << corner;
    }
}

// Statements are tab-indented and end in CRLF; numbers still convert because trailing characters
// after a number are allowed, as the "TrailingCharacters" case in NumberRuleTest shows. The Tr and
// Tf lines are accepted but set no field checked here. The aggregate follows Material's field
// order: name, the three colours, Ns, Ni, d, illum, then the six maps.
TEST(MaterialReaderTest, ReadsEveryStatement) {
    const char* mtl =
        "# comment\r\nnewmtl shiny\r\n\tKa 0.1 0.2 0.3\r\n\tKd 0.4 0.5 0.6\r\n\tKs 0.7 0.8 0.9\r\n"
        "\tNs 96\r\n\tNi 1.5\r\n\td 0.5\r\n\tillum 3\r\n\tTr 0\r\n\tTf 1 1 1\r\n"
        "\tmap_Ka a.png\r\n\tmap_Kd d.png\r\n\tmap_Ks s.png\r\n\tmap_Ns n.png\r\n\tmap_d o.png\r\n\tbump b.png\r\n";
    ObjParser parser;
    ASSERT_TRUE(parser.loadMaterialsText(mtl));
    ASSERT_EQ(parser.materials.size(), 1u);
    // Map names keep the carriage return of their line.
    const objl::Material expected{"shiny", {0.1f, 0.2f, 0.3f}, {0.4f, 0.5f, 0.6f}, {0.7f, 0.8f, 0.9f}, 96, 1.5f, 0.5f, 3,
                                  "a.png\r", "d.png\r", "s.png\r", "n.png\r", "o.png\r", "b.png\r"};
    expectMaterial(parser.materials[0], expected);
}

TEST(MaterialReaderTest, BumpMapSpellings) {
    // Each spelling sets bumpMap; without a line ending the name is exactly "x".
    for (const char* line : {"map_Bump x", "map_bump x", "bump x"}) {
        ObjParser parser;
        parser.loadMaterialsText(line);
        EXPECT_EQ(parser.materials[0].bumpMap, "x") << line;
    }
}

// "newmtl" with no name, even after a tab, names the material "none"; a name of one character is
// kept as it is.
TEST(MaterialReaderTest, ShortNewmtlLinesName_none) {
    ObjParser parser;
    parser.loadMaterialsText("newmtl\n\tnewmtl\nnewmtl ab\nnewmtl a\n");
    ASSERT_EQ(parser.materials.size(), 4u);
    EXPECT_EQ(parser.materials[0].name, "none");
    EXPECT_EQ(parser.materials[1].name, "none");
    EXPECT_EQ(parser.materials[2].name, "ab");
    EXPECT_EQ(parser.materials[3].name, "a");
}

// Even an empty text is accepted and appends one nameless material; statements read before any
// "newmtl" go to that material.
TEST(MaterialReaderTest, WithoutNewmtlOneNamelessMaterial) {
    ObjParser parser;
    EXPECT_TRUE(parser.loadMaterialsText(""));
    EXPECT_TRUE(parser.loadMaterialsText("Kd 1 1 1\n"));
    ASSERT_EQ(parser.materials.size(), 2u);
    EXPECT_EQ(parser.materials[0].name, "");
    expectVector(parser.materials[1].diffuse, {1, 1, 1});
}

// A colour without exactly three fields is left out: the value stays as it was.
TEST(MaterialReaderTest, ColoursWithoutThreeFieldsAreLeftOut) {
    ObjParser parser;
    ASSERT_TRUE(parser.loadMaterialsText(
        "newmtl m\nKa 0.5 0.5 0.5\nKa spectral x.rfl\nKd 1 2\nKd 1 1 1 1\nKs 0.25 0.25 0.25 \r\nKs 1\n"));
    ASSERT_EQ(parser.materials.size(), 1u);
    const objl::Material& m = parser.materials[0];
    expectVector(m.ambient, {0.5f, 0.5f, 0.5f});
    expectVector(m.diffuse, {0, 0, 0});
    expectVector(m.specular, {0, 0, 0});
}

// A statement with a number that does not convert makes the MTL text
// malformed: it appends no material, not even those read before the line.
class MalformedMaterialTest : public testing::TestWithParam<const char*> {};

// "first" and "second", read before the bad line, are dropped with it, while "kept" from the
// earlier call stays.
TEST_P(MalformedMaterialTest, AppendsNothing) {
    ObjParser parser;
    ASSERT_TRUE(parser.loadMaterialsText("newmtl kept\n"));
    EXPECT_FALSE(parser.loadMaterialsText(std::string("newmtl first\nKd 1 1 1\nnewmtl second\n") + GetParam()));
    ASSERT_EQ(parser.materials.size(), 1u);
    EXPECT_EQ(parser.materials[0].name, "kept");
}

// Both non-numbers and values the field cannot hold are covered, as is a keyword with no field
// ("Ns").
INSTANTIATE_TEST_SUITE_P(Statements, MalformedMaterialTest,
                         testing::Values("Ka 1 nan 1\n", "Kd 1 x 1\n", "Ks inf 0 0\r\n", "Ns x\n", "Ns\n",
                                         "Ni 1e99\n", "d inf\n", "d nan\n", "illum 99999999999\n", "illum x\n",
                                         "\tNs -infinity\r\n"));

// The same rule for both texts: a field converts in a position of the OBJ
// text exactly when it converts in a statement of the MTL text, to the same
// value; where it does not, the model is rejected either way.
struct NumberCase {
    const char* name;
    const char* field;
    std::optional<float> value;
};

void PrintTo(const NumberCase& numberCase, std::ostream* out) { *out << numberCase.name; }

class NumberRuleTest : public testing::TestWithParam<NumberCase> {};

// The field is the x of a position; "f 1 1 1" gives a mesh when it converts.
TEST_P(NumberRuleTest, InAPosition) {
    ObjParser parser;
    const Loaded loaded = loadText(parser, std::string("v ") + GetParam().field + " 0 0\nf 1 1 1\n");
    ASSERT_EQ(loaded.result, GetParam().value.has_value());
    if (loaded.result) {
        EXPECT_EQ(parser.vertices[0].position.x, *GetParam().value);
    }
}

// The field is the specular exponent of a single material.
TEST_P(NumberRuleTest, InAMaterial) {
    ObjParser parser;
    const bool read = parser.loadMaterialsText(std::string("newmtl m\nNs ") + GetParam().field + "\n");
    ASSERT_EQ(read, GetParam().value.has_value());
    if (read) {
        EXPECT_EQ(parser.materials[0].specularExponent, *GetParam().value);
    }
}

// Both "mtllib" lines read the MTL text, so an accepted model adds two materials to "earlier",
// making three.
TEST_P(NumberRuleTest, InTheMaterialsOfAModel) {
    ObjParser parser;
    ASSERT_TRUE(parser.loadMaterialsText("newmtl earlier\n"));
    const Loaded loaded = loadText(parser, "mtllib m.mtl\nusemtl m\nv 0 0 0\nf 1 1 1\nmtllib m.mtl\n",
                                   std::string("newmtl m\nNs ") + GetParam().field + "\n");
    EXPECT_EQ(loaded.result, GetParam().value.has_value());
    EXPECT_EQ(parser.meshes.size(), loaded.result ? 1u : 0u);
    // A rejected model leaves the materials as they were before the load.
    EXPECT_EQ(parser.materials.size(), loaded.result ? 3u : 1u);
}

// A number is read from the start of the field, hexadecimal included, and any trailing text is
// ignored. A result that is NaN, infinite, beyond the float range, or too small to be held
// ("1e-50") is rejected, while an exact zero such as "0e-99" is accepted.
INSTANTIATE_TEST_SUITE_P(
    Fields, NumberRuleTest,
    testing::Values(NumberCase{"Decimal", "1.5", 1.5f}, NumberCase{"Exponent", "-2e3", -2000.0f},
                    NumberCase{"TrailingCharacters", "0.25x", 0.25f}, NumberCase{"Hexadecimal", "0x10", 16.0f},
                    NumberCase{"Largest", "3.4e38", 3.4e38f}, NumberCase{"Zero", "0e-99", 0.0f},
                    NumberCase{"NotANumberText", "nan", std::nullopt},
                    NumberCase{"Infinite", "inf", std::nullopt}, NumberCase{"InfinityWord", "-Infinity", std::nullopt},
                    NumberCase{"TooLarge", "1e39", std::nullopt}, NumberCase{"TooSmall", "1e-50", std::nullopt},
                    NumberCase{"NoNumber", "x1", std::nullopt}, NumberCase{"Sign", "-", std::nullopt}),
    [](const testing::TestParamInfo<NumberCase>& info) { return std::string(info.param.name); });

}  // namespace
