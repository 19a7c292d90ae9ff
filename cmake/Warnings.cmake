# Warnings apply to our own targets only; library headers are included as system headers.
# g++ 12 reports false -Wrestrict positives inside std::string at -O2 and above (GCC bug 105329).
function(vt_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
    $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
endfunction()

# Heavy library headers every translation unit uses, compiled once per target.
function(vt_precompile target)
  target_precompile_headers(${target} PRIVATE
    <string> <vector> <memory> <functional> <map>
    <nlohmann/json.hpp> <glm/glm.hpp> <glm/gtc/quaternion.hpp>)
endfunction()
