/*
 * Checks the per-vertex records that MeshData builds from OBJ and MTL input. Each vertex is 24
 * floats: position, texture coordinate, normal, tangent, bitangent, ambient, diffuse, then
 * specular colour and exponent, with a separate array of 32-bit indices. Input comes from resource
 * IDs through quietMeshData or from inline text through meshFromText; both discard the loader's
 * stdout. Tests read records with slot and compare floats with a tolerance. They cover layout,
 * scaling, several meshes, tangent frames, degenerate and huge input, and the exit when nothing
 * loads.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "fixture_ids.h"
#include "mesh_data.h"
#include "obj_parser.h"

namespace {

using Floats = std::vector<float>;

// The floats of vertex v's record from offset on.
Floats slot(const MeshData& mesh, int v, int offset, int count) {
    // Records are contiguous and of one width, so vertex v begins at v × floatsPerVertex. Vertex
    // 3's normal thus starts at float 3 × 24 + 5 = 77.
    const float* start = mesh.vertexData() + v * mesh.floatsPerVertex() + offset;
    return Floats(start, start + count);
}

void expectFloats(const Floats& actual, const Floats& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_FLOAT_EQ(actual[i], expected[i]) << i;
}

std::unique_ptr<MeshData> quietMeshData(int objId, int mtlId, float scale) {
    // Swallows the loader's progress text so it does not mix into the test output.
    testing::internal::CaptureStdout();
    auto mesh = std::make_unique<MeshData>(objId, mtlId, scale);
    testing::internal::GetCapturedStdout();
    return mesh;
}

MeshData meshFromText(std::string_view obj, std::string_view mtl = {}) {
    ObjParser parser;
    testing::internal::CaptureStdout();
    const bool loaded = parser.loadModelText(obj, mtl);
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(loaded);
    // Built at scale 1, so positions are as written in the text.
    return MeshData(std::make_unique<MeshAttributeArrays>(parser.meshes, 1.0f));
}

void expectAllFinite(const MeshData& mesh) {
    const int floats = mesh.vertexCount() * mesh.floatsPerVertex();
    for (int i = 0; i < floats; ++i) EXPECT_TRUE(std::isfinite(mesh.vertexData()[i])) << "float " << i;
}

TEST(RectangleMeshTest, SixRecordsAndTwoTriangles) {
    const auto mesh = quietMeshData(kRectangleObj, kRectangleMtl, 1.0f);
    // The rectangle's two triangles give six records rather than four shared corners, indexed 0 to
    // 5 in order.
    EXPECT_EQ(mesh->vertexCount(), 6);
    EXPECT_EQ(mesh->indexCount(), 6);
    EXPECT_EQ(mesh->floatsPerVertex(), 24);
    // 576 = 6 records × 24 floats × 4 bytes; 24 = 6 indices × 4 bytes.
    EXPECT_EQ(mesh->vertexDataBytes(), 576u);
    EXPECT_EQ(mesh->indexDataBytes(), 24u);
    EXPECT_EQ(std::vector<std::uint32_t>(mesh->indexData(), mesh->indexData() + 6),
              (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5}));
    for (int v = 0; v < 6; ++v) {
        SCOPED_TRACE(v);
        expectFloats(slot(*mesh, v, MeshData::normalOffset, 3), {0, 0, 1});
        // The normal's y must be negative zero, which a plain comparison with 0 cannot tell apart.
        EXPECT_TRUE(std::signbit(slot(*mesh, v, MeshData::normalOffset + 1, 1)[0]));
        expectFloats(slot(*mesh, v, MeshData::tangentOffset, 3), {1, 0, 0});
        expectFloats(slot(*mesh, v, MeshData::bitangentOffset, 3), {0, 1, 0});
        expectFloats(slot(*mesh, v, MeshData::ambientOffset, 3), {0.7765f, 0.8824f, 0.3412f});
        expectFloats(slot(*mesh, v, MeshData::diffuseOffset, 3), {0.7765f, 0.8824f, 0.3412f});
        expectFloats(slot(*mesh, v, MeshData::specularOffset, 4), {0.35f, 0.35f, 0.35f, 32});
    }
    // Vertex 0 is at (-1, 1, 0) with texture coordinate (0, 1); vertex 3 is at (1, -1, 0) with (1,
    // 0).
    expectFloats(slot(*mesh, 0, 0, 5), {-1, 1, 0, 0, 1});
    expectFloats(slot(*mesh, 3, 0, 5), {1, -1, 0, 1, 0});
    EXPECT_TRUE(std::signbit(slot(*mesh, 3, 2, 1)[0]));
}

TEST(RectangleMeshTest, OffsetsOfTheRecord) {
    EXPECT_EQ(MeshData::positionOffset, 0);
    EXPECT_EQ(MeshData::texCoordOffset, 3);
    EXPECT_EQ(MeshData::normalOffset, 5);
    EXPECT_EQ(MeshData::tangentOffset, 8);
    EXPECT_EQ(MeshData::bitangentOffset, 11);
    EXPECT_EQ(MeshData::ambientOffset, 14);
    EXPECT_EQ(MeshData::diffuseOffset, 17);
    EXPECT_EQ(MeshData::specularOffset, 20);
}

TEST(RectangleMeshTest, ScaleTwoDoublesOnlyThePositions) {
    const auto single = quietMeshData(kRectangleObj, kRectangleMtl, 1.0f);
    const auto doubled = quietMeshData(kRectangleObj, kRectangleMtl, 2.0f);
    for (int v = 0; v < 6; ++v) {
        for (int i = 0; i < 24; ++i) {
            // Only floats 0 to 2, the position, are doubled. Exact equality holds because
            // multiplying a float by 2 is exact.
            const float expected = single->vertexData()[v * 24 + i] * (i < 3 ? 2.0f : 1.0f);
            EXPECT_EQ(doubled->vertexData()[v * 24 + i], expected) << v << " " << i;
        }
    }
}

TEST(MeshBuilderTest, SecondMeshFollowsTheFirst) {
    const auto mesh = quietMeshData(kTwoMeshesObj, kTwoMeshesMtl, 1.0f);
    // Seven records: the first mesh's four corners, shared by its two triangles, then the second
    // mesh's three, whose indices start at 4.
    ASSERT_EQ(mesh->vertexCount(), 7);
    ASSERT_EQ(mesh->indexCount(), 9);
    EXPECT_EQ(std::vector<std::uint32_t>(mesh->indexData(), mesh->indexData() + 9),
              (std::vector<std::uint32_t>{0, 1, 3, 1, 2, 3, 4, 5, 6}));
    for (int v = 0; v < 4; ++v) {
        SCOPED_TRACE(v);
        expectFloats(slot(*mesh, v, MeshData::normalOffset, 3), {0, 0, 1});
        expectFloats(slot(*mesh, v, MeshData::diffuseOffset, 3), {0, 0, 1});
        expectFloats(slot(*mesh, v, MeshData::specularOffset, 4), {0.75f, 0.75f, 0.75f, 64});
    }
    for (int v = 4; v < 7; ++v) {
        SCOPED_TRACE(v);
        expectFloats(slot(*mesh, v, MeshData::normalOffset, 3), {0, 0, -1});
        expectFloats(slot(*mesh, v, MeshData::ambientOffset, 3), {0.5f, 0, 0});
        expectFloats(slot(*mesh, v, MeshData::specularOffset, 4), {0.25f, 0.25f, 0.25f, 8});
    }
    expectFloats(slot(*mesh, 2, 0, 5), {1, 1, 0, 1, 1});
    expectFloats(slot(*mesh, 6, 0, 5), {0, 1, 1, 0, 1});
}

TEST(MeshBuilderTest, AMeshWithoutMaterialHasZeroColours) {
    const MeshData mesh = meshFromText("v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 1\nf 1//1 2//1 3//1\n");
    // Ten floats from ambientOffset cover ambient, diffuse, specular and exponent; all are 0
    // without a material.
    for (int v = 0; v < 3; ++v) expectFloats(slot(mesh, v, MeshData::ambientOffset, 10), Floats(10, 0.0f));
}

TEST(MeshBuilderTest, GeneratedNormalsAreNormalised) {
    // This triangle's edges have length 2, yet its normal is the unit (0, 0, -1), so generated
    // normals are divided by their length.
    const MeshData mesh = meshFromText("v 0 0 0\nv 2 0 0\nv 0 2 0\nf 1 2 3\n");
    for (int v = 0; v < 3; ++v) expectFloats(slot(mesh, v, MeshData::normalOffset, 3), {0, 0, -1});
}

// Degenerate input gives zero vectors where no direction exists, never a
// number that is not finite.
TEST(MeshBuilderTest, AZeroNormalStaysZero) {
    const MeshData mesh = meshFromText("v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 0\nf 1//1 2//1 3//1\n");
    for (int v = 0; v < 3; ++v) expectFloats(slot(mesh, v, MeshData::normalOffset, 3), {0, 0, 0});
}

TEST(MeshBuilderTest, TextureCoordinatesWithoutAreaGiveNoTangents) {
    // All three corners share one texture coordinate, so the texture area is zero. The six tangent
    // and bitangent floats are 0 while the given normal stays.
    const MeshData mesh = meshFromText("v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0.5 0.5\nvn 0 0 1\nf 1/1/1 2/1/1 3/1/1\n");
    for (int v = 0; v < 3; ++v) {
        expectFloats(slot(mesh, v, MeshData::tangentOffset, 6), Floats(6, 0.0f));
        expectFloats(slot(mesh, v, MeshData::normalOffset, 3), {0, 0, 1});
    }
}

TEST(MeshBuilderTest, CornersOfNoTriangleHaveZeroTangents) {
    const MeshData mesh = meshFromText(
        "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvt 1 0\nvt 0 1\nvn 0 0 1\nf 1/1/1 2/2/1\nf 1/1/1 2/2/1 3/3/1\n");
    ASSERT_EQ(mesh.vertexCount(), 5);
    for (int v = 0; v < 2; ++v) expectFloats(slot(mesh, v, MeshData::tangentOffset, 6), Floats(6, 0.0f));
    for (int v = 2; v < 5; ++v) expectFloats(slot(mesh, v, MeshData::tangentOffset, 6), {1, 0, 0, 0, 1, 0});
}

// Texture coordinates mirrored in u: t0 = (1, 0), t1 = (0, 0), t2 = (1, 1)
// on p0 = (0, 0, 0), p1 = (1, 0, 0), p2 = (0, 1, 0). Then u = 1 - x and v = y,
// so u grows towards -x: the tangent is (-1, 0, 0) and the bitangent
// (0, 1, 0). d1 = (-1, 0), d2 = (0, 1) make r = 1 / (-1) negative, and it is
// r's sign that turns the tangent.
TEST(MeshBuilderTest, AMirroredTextureMappingTurnsTheTangent) {
    const MeshData mesh =
        meshFromText("v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 1 0\nvt 0 0\nvt 1 1\nvn 0 0 1\nf 1/1/1 2/2/1 3/3/1\n");
    for (int v = 0; v < 3; ++v) expectFloats(slot(mesh, v, MeshData::tangentOffset, 6), {-1, 0, 0, 0, 1, 0});
}

// A square face is cut into the triangles (0, 1, 3) and (1, 2, 3), which share
// corners 1 and 3. The first maps u = x, v = y: tangent (1, 0, 0). The second,
// with (1, 2) at corner 2, maps u = x, v = x + 2y - 1, so x = u and
// y = (v - u + 1) / 2: tangent dP/du = (1, -1/2, 0), bitangent dP/dv =
// (0, 1/2, 0). Corner 0 keeps the first triangle's frame; 1, 2 and 3 get the
// second's, the last written.
TEST(MeshBuilderTest, ACornerSharedByTwoTrianglesKeepsTheLastFrame) {
    const MeshData mesh = meshFromText(
        "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvt 0 0\nvt 1 0\nvt 1 2\nvt 0 1\nvn 0 0 1\n"
        "f 1/1/1 2/2/1 3/3/1 4/4/1\n");
    ASSERT_EQ(std::vector<std::uint32_t>(mesh.indexData(), mesh.indexData() + mesh.indexCount()),
              (std::vector<std::uint32_t>{0, 1, 3, 1, 2, 3}));
    // Normalising (1, -1/2, 0) gives (2, -1) / √5 ≈ (0.894, -0.447). The bitangent (0, 1/2, 0)
    // likewise becomes (0, 1, 0).
    const float x = 2 / std::sqrt(5.0f);
    const float y = -1 / std::sqrt(5.0f);
    expectFloats(slot(mesh, 0, MeshData::tangentOffset, 6), {1, 0, 0, 0, 1, 0});
    for (int v = 1; v < 4; ++v) expectFloats(slot(mesh, v, MeshData::tangentOffset, 6), {x, y, 0, 0, 1, 0});
}

TEST(MeshBuilderTest, TangentsSurviveTinyTextureSpans) {
    // A texture span of 1e-20 makes 1 / area overflow; the direction stays.
    const MeshData mesh = meshFromText(
        "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvt 1e-20 0\nvt 0 1e-20\nvn 0 0 1\nf 1/1/1 2/2/1 3/3/1\n");
    // Every float must stay finite, and the frame keeps the direction it has at ordinary texture
    // spans.
    expectAllFinite(mesh);
    expectFloats(slot(mesh, 0, MeshData::tangentOffset, 6), {1, 0, 0, 0, 1, 0});
}

TEST(MeshBuilderTest, HugeCoordinatesGiveFiniteRecords) {
    // Coordinates near the float maximum: differences between them, such as 6e38, exceed float
    // range. The second face's corners share one texture coordinate. Every record must still be
    // finite.
    const MeshData mesh = meshFromText("v -3e38 -3e38 0\nv 3e38 -3e38 0\nv 0 3e38 0\nvt 0 0\nvt 1 0\nvt 0 1\n"
                                       "f 1/1 2/2 3/3\nf 1/1 2/1 3/1\n");
    expectAllFinite(mesh);
}

TEST(MeshBuilderTest, EmptyMeshListGivesEmptyArrays) {
    // No meshes gives zero counts and zero byte sizes, not a failure.
    const MeshData mesh(std::make_unique<MeshAttributeArrays>(std::vector<objl::Mesh>{}, 1.0f));
    EXPECT_EQ(mesh.vertexCount(), 0);
    EXPECT_EQ(mesh.indexCount(), 0);
    EXPECT_EQ(mesh.vertexDataBytes(), 0u);
    EXPECT_EQ(mesh.indexDataBytes(), 0u);
}

TEST(MeshLoadFailureDeathTest, NothingToLoadEndsTheProcessWithCodeZero) {
    // The threadsafe style re-runs the test binary for each death check instead of forking the
    // current process as it is.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A comments-only OBJ and a missing resource both print the message and exit with code 0;
    // building MeshAttributeArrays directly does the same.
    EXPECT_EXIT(MeshData(kCommentsOnlyObj, kTwoMeshesMtl, 1.0f), testing::ExitedWithCode(0),
                "\\[Debug\\] Failed to load mesh");
    EXPECT_EXIT(MeshData(kMissingResource, kRectangleMtl, 1.0f), testing::ExitedWithCode(0),
                "\\[Debug\\] Failed to load mesh");
    EXPECT_EXIT(MeshAttributeArrays(kMissingResource, kRectangleMtl, 1.0f), testing::ExitedWithCode(0),
                "\\[Debug\\] Failed to load mesh");
}

}  // namespace
