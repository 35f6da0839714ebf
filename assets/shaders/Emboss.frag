// A grey relief lit from the top left: flat areas stay mid grey, the side of an edge that faces
// the light rises bright and the far side falls dark.
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
out vec4 o_color;

float brightness(vec2 texels) {
    return dot(texture(_MainTex, v_uv + texels * _MainTex_TexelSize.xy).rgb, vec3(0.299, 0.587, 0.114));
}

void main() {
    // How much the picture climbs from the light's side (up and left; +y is up) to the far side.
    float rise = 2.0 * (brightness(vec2(1.0, -1.0)) - brightness(vec2(-1.0, 1.0)))
               + brightness(vec2(1.0, 0.0)) - brightness(vec2(-1.0, 0.0))
               + brightness(vec2(0.0, -1.0)) - brightness(vec2(0.0, 1.0));
    float grey = clamp(0.5 + 0.25 * rise, 0.0, 1.0);
    o_color = vec4(vec3(grey), texture(_MainTex, v_uv).a);
}
