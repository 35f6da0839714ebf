// Outlines on black: the strength of the change around each pixel, channel by channel, so a
// line takes the colour of what changes across it.
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
out vec4 o_color;

vec3 near(float x, float y) {
    return texture(_MainTex, v_uv + vec2(x, y) * _MainTex_TexelSize.xy).rgb;
}

void main() {
    vec3 up_left = near(-1.0, 1.0), up = near(0.0, 1.0), up_right = near(1.0, 1.0);
    vec3 left = near(-1.0, 0.0), right = near(1.0, 0.0);
    vec3 down_left = near(-1.0, -1.0), down = near(0.0, -1.0), down_right = near(1.0, -1.0);
    vec3 across = (up_right + 2.0 * right + down_right) - (up_left + 2.0 * left + down_left);
    vec3 upward = (up_left + 2.0 * up + up_right) - (down_left + 2.0 * down + down_right);
    // A hard step of full brightness gives 4; half of that already saturates the line.
    vec3 line = clamp(0.5 * sqrt(across * across + upward * upward), 0.0, 1.0);
    o_color = vec4(line, texture(_MainTex, v_uv).a);
}
