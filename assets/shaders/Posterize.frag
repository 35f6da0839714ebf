// Each channel cut down to _Level even steps, black and full brightness included.
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform float _Level;
out vec4 o_color;

void main() {
    vec4 c = texture(_MainTex, v_uv);
    // Fewer than two steps would divide by zero and blank the screen.
    float levels = clamp(floor(_Level + 0.5), 2.0, 255.0);
    vec3 step_index = min(floor(c.rgb * levels), levels - 1.0);
    o_color = vec4(step_index / (levels - 1.0), c.a);
}
