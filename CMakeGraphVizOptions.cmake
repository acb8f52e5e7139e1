# What `cmake --graphviz` draws (scripts/layer-graph.sh): the libraries and
# programs of src/ and how they link, without the tests, benchmarks, fuzz
# targets, tools, content steps, outside libraries and interface libraries.
set(GRAPHVIZ_GRAPH_NAME "brickbreaker")
set(GRAPHVIZ_EXTERNAL_LIBS FALSE)
set(GRAPHVIZ_GENERATE_PER_TARGET FALSE)
set(GRAPHVIZ_GENERATE_DEPENDERS FALSE)
# The interface libraries only stand for others under older names.
set(GRAPHVIZ_INTERFACE_LIBS FALSE)
set(GRAPHVIZ_IGNORE_TARGETS "^test_" "^bb_test_" "^bench_" "^fuzz_" "^content_" "^soundgen" "^GTest" "^gmock" "^gtest")
